#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class AEQueryOperation;
class AEQueryScope;
class ETRelationalExpr;

// Where a resolved column name was found.
struct AEColumnInfo
{
    static constexpr std::uint16_t NO_COLUMN = 65535;

    AEQueryScope* m_queryScope = nullptr;
    AEQueryOperation* m_relation = nullptr;
    ETRelationalExpr* m_materializedRelation = nullptr;
    std::uint16_t m_columnNum = NO_COLUMN;
    bool m_isOuterRef = false;
};

} // namespace SQLEngine
} // namespace Orvex
