#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// The name of one table or procedure as a metadata helper reports it; catalog and schema may be
// the null string.
struct _Identifier
{
    Support::orvex_wstring m_catalog;
    Support::orvex_wstring m_schema;
    Support::orvex_wstring m_name;
};

} // namespace SQLEngine
} // namespace Orvex
