// What the console does with a typed line, apart from the window: the
// registered commands and values, and the lines it answers with.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/quenbrix_procs.h"

namespace qbe {

class ConsoleCommands {
public:
    static constexpr std::size_t MaxLines = 200;
    static constexpr std::size_t MaxLineLength = 200;

    // A later registration under the same name (any case) replaces the earlier.
    void RegisterProcedure(std::string_view name, QbCommandProc procedure);
    // kind is one of QbValueKind; min and max are clipped to what the kind can hold.
    void RegisterValue(std::string_view name, void* variable, int32_t kind, double maxValue, double minValue);

    // Runs a typed line: "name" calls a command or shows a value, "name v"
    // sets a value when v is in range and of the value's kind. Every outcome
    // is answered with a line.
    void Run(std::string_view line);

    void AddLine(std::string_view text);
    const std::deque<std::string>& Lines() const { return lines_; }
    void Clear();

private:
    struct Entry {
        std::string Name;
        QbCommandProc Procedure = nullptr;
        void* Variable = nullptr;
        int32_t Kind = 0;
        double Max = 0;
        double Min = 0;
    };
    Entry* Find(std::string_view name);
    Entry& Slot(std::string_view name);
    std::string ValueText(const Entry& entry) const;
    void SetValue(Entry& entry, std::string_view text);

    std::vector<Entry> entries_;
    std::deque<std::string> lines_;
};

}  // namespace qbe
