// Where a gauge, an animated machine or a cooled element reads its value.
//
// The registries grow while a vehicle loads, and a growing std::vector moves
// its records, so a needle bound to "the pressure of reservoir 902" must not
// keep the address of that float. A source keeps the way to find the value
// instead (a reservoir id, a wheelset number, a global variable) and looks it
// up on every read.
//
// Factories for the records of the registries are in state/registries.h; a
// unit with its own records (circuit marks, for example) adds factories of its
// own by handing a reader to the constructor.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

template <typename T>
class ValueSource {
public:
    // A source bound to nothing reads 0.
    ValueSource() = default;
    explicit ValueSource(std::function<T()> reader) : reader_(std::move(reader)) {}

    // Bound to a variable that never moves: a global or a unit's own scalar,
    // never a field of a record in a growable table.
    template <typename V>
    static ValueSource Global(const V& variable) {
        return ValueSource([&variable] { return static_cast<T>(variable); });
    }

    T Read() const { return reader_ ? reader_() : T{}; }
    bool IsBound() const { return static_cast<bool>(reader_); }

private:
    std::function<T()> reader_;
};

using FloatSource = ValueSource<float>;
// A byte flag: 1 while a machine runs, 1 while a fan cools.
using FlagSource = ValueSource<uint8_t>;
