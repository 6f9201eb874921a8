#pragma once

#include "SQLEngine/ETree/Value/ETLiteral.h"

namespace Orvex {
namespace SQLEngine {

// A character literal: keeps its text and hands it out piece by piece, in the encoding of the
// requesting holder's type.
class ETVariableLiteral : public ETLiteral
{
public:
    explicit ETVariableLiteral(const Support::orvex_wstring& text) : m_text(text) {}

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETVariableLiteral"); }
    // The piece the request's offset and maximum size select; true while text remains after it.
    bool RetrieveData(ETDataRequest& request) override;

private:
    const Support::orvex_wstring m_text;
};

} // namespace SQLEngine
} // namespace Orvex
