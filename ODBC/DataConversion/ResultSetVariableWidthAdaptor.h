#pragma once

#include "ODBC/DataConversion/ResultSetAdaptor.h"

namespace Orvex
{
namespace ODBC
{
// A character or binary column read in pieces of at most the size asked.
class ResultSetVariableWidthAdaptor : public ResultSetAdaptor
{
public:
    ResultSetVariableWidthAdaptor(DSI::IResult* result, SQLUSMALLINT column) : ResultSetAdaptor(result, column) {}

    Support::SqlData* GetData(SQLLEN offset, SQLLEN maxSize) override;
};
}
}
