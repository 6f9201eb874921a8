#include "ODBC/Statement/StatementAttributes.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

bool StatementAttributes::IsValueSupported(long attribute, const Support::AttributeData* value)
{
    switch (attribute)
    {
        case SQL_ATTR_CURSOR_TYPE:
            return SQL_CURSOR_FORWARD_ONLY == value->GetUIntNativeValue();
        case SQL_ATTR_CONCURRENCY:
            return SQL_CONCUR_READ_ONLY == value->GetUIntNativeValue();
        case SQL_ATTR_CURSOR_SENSITIVITY:
            return SQL_INSENSITIVE == value->GetUIntNativeValue();
        case SQL_ATTR_USE_BOOKMARKS:
            return SQL_UB_OFF == value->GetUIntNativeValue();
        case SQL_ATTR_CURSOR_SCROLLABLE:
            return SQL_NONSCROLLABLE == value->GetUIntNativeValue();
        default:
            return true;
    }
}
