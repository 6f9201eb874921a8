#pragma once

#include "SQLEngine/AETree/AEQTableName.h"

namespace Orvex {
namespace SQLEngine {

// A column as SQL text qualifies it; its table part serves wherever a table name is expected.
struct AEQColumnName : AEQTableName
{
    Support::orvex_wstring m_columnName;
};

} // namespace SQLEngine
} // namespace Orvex
