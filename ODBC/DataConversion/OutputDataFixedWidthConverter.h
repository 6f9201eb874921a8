#pragma once

#include "ODBC/DataConversion/OutputDataConverter.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"

namespace Orvex
{
namespace DSI
{
class IResult;
}
namespace Support
{
class SqlCData;
}
namespace ODBC
{
// Converts a whole value in one step through a converter of the factory,
// made once per target C type.
class OutputDataFixedWidthConverter : public OutputDataConverter
{
public:
    static OutputDataFixedWidthConverter* MakeNewResultSetFixedWidthConverter(
        DiagManager* diag, SQLUSMALLINT column, DSI::IResult* result);

    static OutputDataFixedWidthConverter* MakeNewOutputParameterFixedWidthConverter(
        DiagManager* diag, SQLUSMALLINT parameter, Support::SqlData* data);

    // Drops the converter, so that the next target makes a fresh one.
    void Clear();

    // Makes a converter when there is none or the target's C type differs
    // from the one it was made for.
    void SetTarget(Support::SqlCData* target);

    Support::SqlCData* GetTarget() const { return m_target; }

    // Posts warnings, raises conversion errors and 22002.
    void ConvertFixedWidthType(SQLLEN* length, SQLLEN* indicator, int row);

private:
    OutputDataFixedWidthConverter(DiagManager* diag, OutputDataSourceAdaptor* source) :
        OutputDataConverter(diag, source)
    {
    }

    Support::AutoPtr<Support::ISqlToCConverter> m_converter;
    Support::SqlCData* m_target = nullptr;
    SQLSMALLINT m_targetCType = 0;
};
}
}
