#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// A table as SQL text qualifies it; a part not given is empty.
struct AEQTableName
{
    Support::orvex_wstring m_catalogName;
    Support::orvex_wstring m_schemaName;
    Support::orvex_wstring m_tableName;
};

} // namespace SQLEngine
} // namespace Orvex
