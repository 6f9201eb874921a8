/*
 * Maps the value of a flag node to its text through one table indexed by that value. The shared
 * lookup answers null for a value without a text; ToString turns that into an exception, while
 * GetLogString falls back to the number in decimal.
 */
#include "SQLEngine/Parser/PSFlagParseNode.h"

#include "SQLEngine/SEErrorPlace.h"
#include "Support/ErrorException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

// Every flag the grammar builds has a text, so that logging a valid tree
// cannot fail; 16 and 22 are no flags.
constexpr const char* FLAG_TEXTS[] = {
    "ALL",
    "ALL PRIVILEGES",
    "AND",
    "ANY",
    "AS",
    "ASC",
    "CASCADE",
    "DEFAULT",
    "DELETE",
    "DESC",
    "DISTINCT",
    "IS",
    "NOT",
    "NOT NULL",
    "NULL",
    "OR",
    nullptr,
    "PRIMARY KEY",
    "? = ",
    "PUBLIC",
    "RESTRICT",
    "SELECT",
    nullptr,
    "*",
    "UNIQUE",
    "USAGE",
    "USER",
};

constexpr int FLAG_COUNT = static_cast<int>(sizeof(FLAG_TEXTS) / sizeof(FLAG_TEXTS[0]));

const Support::orvex_wstring* FlagText(PSFlagValue flag)
{
    // Built on the first call and kept until the program ends, so the pointers handed out stay
    // valid and ToString can return a reference. The empty strings for 16 and 22 keep positions
    // equal to flag values.
    static const auto texts = [] {
        std::vector<Support::orvex_wstring> all;
        for (const char* text : FLAG_TEXTS)
        {
            all.push_back(nullptr == text ? Support::orvex_wstring() : Support::ErrorException::AsciiKey(text));
        }
        return all;
    }();
    if (flag < 0 || flag >= FLAG_COUNT || nullptr == FLAG_TEXTS[flag])
    {
        return nullptr;
    }
    return &texts[flag];
}

} // namespace

const Support::orvex_wstring& PSFlagParseNode::ToString() const
{
    const Support::orvex_wstring* text = FlagText(m_flagValue);
    if (nullptr == text)
    {
        SE_THROW_INVALID_ARG("PSFlagParseNode");
    }
    return *text;
}

Support::orvex_wstring PSFlagParseNode::GetLogString() const
{
    const Support::orvex_wstring* text = FlagText(m_flagValue);
    return LogLine("PS_DT_FLAG",
        nullptr != text ? *text : Support::ErrorException::AsciiKey(std::to_string(m_flagValue).c_str()));
}

} // namespace SQLEngine
} // namespace Orvex
