// Paints the schematic sheet pictures of every vehicle with a schematic, from
// the same layout the program registers its strokes and labels with, so a
// page's live strokes lie exactly on its printed wiring.
//
// Usage: schematic_sheets OUT_DIR LIST_FILE | schematic_sheets --counts
// Writes a drawing list for the painter (tools/painter) into LIST_FILE: one
// picture for each page that names its picture in the vehicle's files,
// saved under OUT_DIR as the program names it ("data\chs4\x.bmp" becomes
// OUT_DIR/data/chs4/x.bmp). With --counts it prints what each vehicle's
// schematic registers instead. A problem in the data fails the run, so the
// build notices.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/schematic_counts.h"
#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"
#include "platform/cp1251.h"
#include "program/reset.h"
#include "state/variables.h"
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4kvr/chs4kvr.h"
#include "vehicles/chs4t/chs4t.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/es5k/es5k.h"
#include "vehicles/m62/m62.h"
#include "vehicles/te10u/te10u.h"
#include "vehicles/vl80t/vl80t.h"
#include "vehicles/vl82/vl82.h"

namespace {

struct Vehicle {
    const char* Name;
    std::vector<SchematicSource> (*Sources)();
    void (*Build)();
    // A title block for sheets whose few wires leave the paper nearly bare
    // (UTF-8); none where the layout fills the sheet.
    const char* Caption = nullptr;
};

const Vehicle Vehicles[] = {
    {"chs4", chs4_SchematicSources, chs4_BuildSchematic},
    {"chs4kvr", chs4kvr_SchematicSources, chs4kvr_BuildSchematic},
    {"chs4t", chs4t_SchematicSources, chs4t_BuildSchematic},
    {"chs8", chs8_SchematicSources, chs8_BuildSchematic},
    {"es5k", es5k_SchematicSources, es5k_BuildSchematic},
    {"m62", m62_SchematicSources, m62_BuildSchematic, "Тепловоз М62. Цепь управления дизелем"},
    {"te10u", te10u_SchematicSources,
     [] {
         te10u_BuildSchematic();
         te10u_BuildSchematic2();
     }},
    {"vl80t", vl80t_SchematicSources, vl80t_BuildSchematic},
    {"vl82", vl82_SchematicSources, vl82_BuildSchematic},
};

// Paper of the printed sheets: the colour the page view paints a contact's
// inactive position over with. Wiring and symbols in a neutral ink.
constexpr const char* Paper = "255 238 238";
constexpr const char* WiringInk = "70 70 78";
constexpr const char* DecorationInk = "95 95 105";
constexpr const char* TextInk = "40 40 90";

void WritePicture(std::ostream& out, const SheetPicture& picture, const std::string& path, const char* caption) {
    out << "canvas " << picture.Width << ' ' << picture.Height << ' ' << Paper << '\n';
    if (caption) {
        out << "rect 12 12 " << picture.Width - 24 << ' ' << picture.Height - 24 << " 3 " << DecorationInk << '\n';
        out << "text 40 36 30 " << TextInk << " l " << caption << '\n';
    }
    for (const SheetInk& ink : picture.Ink) {
        const char* colour = ink.Faint ? DecorationInk : WiringInk;
        switch (ink.What) {
            case SheetInk::Line:
                out << "line " << ink.X1 << ' ' << ink.Y1 << ' ' << ink.X2 << ' ' << ink.Y2 << ' ' << ink.Size
                          << ' ' << colour << '\n';
                break;
            case SheetInk::Box:
                out << "rect " << ink.X1 << ' ' << ink.Y1 << ' ' << ink.X2 - ink.X1 << ' ' << ink.Y2 - ink.Y1
                          << ' ' << ink.Size << ' ' << colour << '\n';
                break;
            case SheetInk::Ring:
                out << "circle " << ink.X1 << ' ' << ink.Y1 << ' ' << ink.X2 << ' ' << ink.Size << ' ' << colour
                          << '\n';
                break;
            case SheetInk::Dot:
                out << "disc " << ink.X1 << ' ' << ink.Y1 << ' ' << ink.X2 << ' ' << colour << '\n';
                break;
            case SheetInk::Text:
                out << "text " << ink.X1 << ' ' << ink.Y1 << ' ' << ink.Size << ' '
                          << (ink.Faint ? DecorationInk : TextInk) << " l " << ink.Words << '\n';
                break;
        }
    }
    out << "save " << path << '\n';
}

std::string OutputPath(const std::string& outDir, std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return outDir + "/" + name;
}

}  // namespace

int main(int argc, char** argv) {
    bool counts = argc == 2 && std::string(argv[1]) == "--counts";
    if (!counts && argc != 3) {
        std::fprintf(stderr, "usage: schematic_sheets OUT_DIR LIST_FILE | schematic_sheets --counts\n");
        return 2;
    }
    std::ofstream list;
    if (!counts) {
        list.open(argv[2], std::ios::binary);
        if (!list) {
            std::fprintf(stderr, "schematic_sheets: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    int status = 0;
    for (const Vehicle& vehicle : Vehicles) {
        ResetAllState();
        SchematicData data = ReadSchematic(vehicle.Sources());
        SchematicDrawing drawing = LayOutSchematic(data);
        for (const SchematicProblem& problem : data.Problems) std::cerr << Cp1251ToUtf8(problem.Message) << '\n';
        for (const std::string& problem : drawing.Strokes.Problems) std::cerr << Cp1251ToUtf8(problem) << '\n';
        if (!data.Problems.empty() || !drawing.Strokes.Problems.empty()) status = 1;
        if (counts) {
            AddSupplyAndReturnElements();
            SchematicRegistryMark mark = MarkSchematicRegistries();
            vehicle.Build();
            std::cout << vehicle.Name << ":\n" << FormatSchematicCounts(CountSchematicSince(mark));
            continue;
        }
        for (int page = 1; page <= MaxSchematicPages; ++page) {
            const std::string& name = data.PagePictures[static_cast<std::size_t>(page)];
            if (name.empty() || drawing.Pictures[static_cast<std::size_t>(page)].Width == 0) continue;
            WritePicture(list, drawing.Pictures[static_cast<std::size_t>(page)], OutputPath(argv[1], name),
                         vehicle.Caption);
        }
    }
    return status;
}
