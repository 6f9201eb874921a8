#pragma once

#include "SQLEngine/Parser/PSLeafParseNodeT.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// A dynamic parameter marker, numbered from 1 in text order; 65535 with the
// default flag stands for an omitted procedure argument.
class PSParameterParseNode
    : public PSLeafParseNodeT<PSParameterParseNode, PS_DT_PARAMETER, &IParseTreeVisitor::VisitParameterParseNode>
{
public:
    PSParameterParseNode(std::uint16_t index, bool isDefault) : m_index(index), m_isDefault(isDefault) {}

    const Support::orvex_wstring& ToString() const override;
    Support::orvex_wstring GetLogString() const override;

    virtual std::uint16_t GetIndex() const { return m_index; }
    virtual bool IsDefaultValue() const { return m_isDefault; }

private:
    std::uint16_t m_index;
    bool m_isDefault;
};

} // namespace SQLEngine
} // namespace Orvex
