#pragma once

#include "ODBC/DataConversion/ResultSetAdaptor.h"

namespace Orvex
{
namespace ODBC
{
// A fixed-width column: always the whole value, whatever size is asked.
class ResultSetFixedWidthAdaptor : public ResultSetAdaptor
{
public:
    ResultSetFixedWidthAdaptor(DSI::IResult* result, SQLUSMALLINT column) : ResultSetAdaptor(result, column) {}

    Support::SqlData* GetData(SQLLEN offset, SQLLEN maxSize) override;
};
}
}
