#pragma once

#include "Support/InternalErrorHelpers.h"
#include "Support/TypedDataWrapper/ConverterTableCell.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <utility>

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
// unsupported one. A builder registered under a name no cell spells is a
// wiring fault and throws InvalidOperationException.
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
        std::unordered_map<std::string_view, std::pair<Builder, bool>> byName;
        byName.reserve(builders.size());
        for (const NamedConverterBuilder<Builder>& named : builders)
        {
            byName.emplace(named.converter, std::make_pair(named.builder, false));
        }
        for (const ConverterTableCell& cell : cells)
        {
            const auto found = byName.find(cell.converter);
            if (found != byName.end())
            {
                table[cell.source][cell.target] = found->second.first;
                found->second.second = true;
            }
        }
        for (const auto& named : byName)
        {
            if (!named.second.second)
            {
                ORVEX_THROW_INVALID_OPR("Fill", "TypedDataWrapper/ConverterTableFiller");
            }
        }
    }

    ConverterTableFiller() = delete;
};

} // namespace Support
} // namespace Orvex
