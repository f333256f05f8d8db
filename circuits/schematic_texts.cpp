/*
 * Collects the embedded schematic texts for the given names in one folder, matching each name as
 * "folder/name" against every embedded file; a name that matches no file adds a missing-file
 * message in CP1251 and is left out.
 */
#include "circuits/schematic_texts.h"

#include "platform/cp1251.h"
#include "state/variables.h"

std::vector<SchematicSource> EmbeddedSchematicSources(std::string_view folder,
                                                      std::initializer_list<std::string_view> names) {
    std::vector<SchematicSource> sources;
    for (std::string_view name : names) {
        std::string path = std::string(folder) + "/" + std::string(name);
        bool found = false;
        // The scan does not stop at the first match, so a path that appears twice among the
        // embedded files adds two sources.
        for (const EmbeddedSchematicFile& file : EmbeddedSchematicFiles()) {
            if (path != file.Path) continue;
            sources.push_back({path, file.Text});
            found = true;
        }
        if (!found) AddMissingFile("Не найден файл "_cp + Utf8ToCp1251(path));
    }
    return sources;
}
