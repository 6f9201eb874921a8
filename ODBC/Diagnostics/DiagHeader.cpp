/*
 * Starts the three numbers at zero and returns them there on Reset.
 */
#include "ODBC/Diagnostics/DiagHeader.h"

using namespace Orvex::ODBC;

DiagHeader::DiagHeader() : m_rowCount(0), m_cursorRowCount(0), m_dynamicFunctionCode(0)
{
}

void DiagHeader::Reset()
{
    m_rowCount = 0;
    m_cursorRowCount = 0;
    m_dynamicFunctionCode = 0;
}
