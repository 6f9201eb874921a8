#pragma once

#include "Support/TypedDataWrapper/ConverterTableCell.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

namespace Orvex {
namespace Support {

// A converter's name, as the cell lists spell it, with its builder.
template <typename Builder>
struct NamedConverterBuilder
{
    const char* converter;
    Builder builder;
};

// Fills a converter table from its cell list: each cell gets the builder
// registered under its converter's name. A cell whose converter has no
// builder stays empty, so the factory refuses that pair like any other
// unsupported one.
template <typename Builder>
class ConverterTableFiller
{
public:
    template <std::size_t CellCount>
    static void Fill(
        Builder (*table)[TDW_TYPE_COUNT],
        const ConverterTableCell (&cells)[CellCount],
        std::initializer_list<NamedConverterBuilder<Builder>> builders)
    {
        std::unordered_map<std::string_view, Builder> byName;
        byName.reserve(builders.size());
        for (const NamedConverterBuilder<Builder>& named : builders)
        {
            byName.emplace(named.converter, named.builder);
        }
        for (const ConverterTableCell& cell : cells)
        {
            const auto found = byName.find(cell.converter);
            if (found != byName.end())
            {
                table[cell.source][cell.target] = found->second;
            }
        }
    }

    ConverterTableFiller() = delete;
};

} // namespace Support
} // namespace Orvex
