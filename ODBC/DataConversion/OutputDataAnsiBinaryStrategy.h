#pragma once

#include "ODBC/DataConversion/OutputDataMultipartStrategy.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"

namespace Orvex
{
namespace Support
{
class IWarningListener;
}
namespace ODBC
{
// Binary targets, and binary sources shown as hexadecimal text: each piece
// takes as many source bytes as the buffer can show.
class OutputDataAnsiBinaryStrategy : public OutputDataMultipartStrategy
{
public:
    OutputDataAnsiBinaryStrategy(OutputDataMultipartConverter* converter, SQLSMALLINT cType);

    bool Convert(SQLLEN* length, SQLLEN* indicator) override;

    void ChildReInitialize() override { m_total = 0; }

private:
    // Source bytes the target shows in one piece.
    SQLLEN GetSourceBytesPerPiece() const;

    Support::AutoPtr<Support::ISqlToCConverter> m_sqlToCConverter;
    Support::IWarningListener* m_listener;
    SQLLEN m_total = 0;
};
}
}
