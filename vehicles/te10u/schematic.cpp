#include <algorithm>

#include "circuits/circuit_model.h"
#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "circuits/schematic_texts.h"
#include "vehicles/te10u/te10u.h"

// The two diesel-start pages, in registration order (which is the
// propagation order and fixes every record number).
std::vector<SchematicSource> te10u_SchematicSources() {
    return EmbeddedSchematicSources("vehicles/te10u/schematic", {"start_section1.sch", "start_section2.sch"});
}

namespace {

// A stretch of the laid-out data, registered on its own.
void RegisterSteps(const SchematicData& all, const SchematicDrawingStrokes& strokes, std::size_t first,
                   std::size_t last, bool withProblems) {
    SchematicData part = all;
    SchematicDrawingStrokes partStrokes;
    part.Steps.assign(all.Steps.begin() + static_cast<std::ptrdiff_t>(first),
                      all.Steps.begin() + static_cast<std::ptrdiff_t>(last));
    part.StepConditions.clear();
    partStrokes.AfterStep.assign(strokes.AfterStep.begin() + static_cast<std::ptrdiff_t>(first),
                                 strokes.AfterStep.begin() + static_cast<std::ptrdiff_t>(last));
    if (withProblems)
        partStrokes.Problems = strokes.Problems;
    else
        part.Problems.clear();
    RegisterSchematic(part, &partStrokes);
}

// Registers one section's file. Both files are laid out together, so that
// section 2's elements lie where their section-1 twins do. A link from
// section 1's page into section 2's (the start button of section 2) names
// an element the next builder registers: it is added in its place in the
// link order without the reader's check, which the layout of both files
// has already made.
void BuildSection(int section) {
    const std::vector<SchematicSource> sources = te10u_SchematicSources();
    const SchematicData all = ReadSchematic(sources);
    const SchematicDrawing drawing = LayOutSchematic(all);
    const std::size_t split = ReadSchematic({sources[0]}).Steps.size();
    const std::size_t first = section == 1 ? 0 : split;
    const std::size_t last = section == 1 ? split : all.Steps.size();

    std::size_t from = first;
    bool problemsTold = section != 1;
    for (std::size_t i = first; i < last; ++i) {
        const auto* link = std::get_if<SchematicLinkSpec>(&all.Steps[i]);
        if (!link || section != 1) continue;
        const SchematicElementSpec* target = all.Element(link->ToId);
        if (!target || all.StepOfId.at(link->ToId) < split) continue;
        RegisterSteps(all, drawing.Strokes, from, i, !problemsTold);
        problemsTold = true;
        AddCircuitLink(link->FromId, link->ToId, link->Directional);
        from = i + 1;
    }
    RegisterSteps(all, drawing.Strokes, from, last, !problemsTold);
}

}  // namespace

void te10u_RegisterCommonSupply() {
    if (!CircuitElementIndex.Contains(te10u::CommonSupply))
        AddCircuitElement(te10u::CommonSupply, te10u::CommonSupply, 0, 1, 0, 0, 0, 0);
}

void te10u_BuildSchematic() { BuildSection(1); }

void te10u_BuildSchematic2() { BuildSection(2); }
