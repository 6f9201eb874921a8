/*
 * Converts between connection strings and maps of settings. Parsing walks the text once, pair by
 * pair, and fills two maps in step: one with decoded values, one with each value as it was
 * written, braces included. It also tells whether the driver key came before the data source key,
 * which is the choice the first builder takes as its flag. The builders add no quoting of their
 * own, so a value with special characters has to be braced beforehand, as FormatAttrValue does.
 */
#include "ODBC/Connection/ConnectionSettingParser.h"

#include "ODBC/Exceptions/ODBCInternalException.h"

#include <string>

using namespace Orvex::ODBC;
using Orvex::DSI::DSIConnSettingRequestMap;
using Orvex::Support::ConnectionSetting;
using Orvex::Support::ENC_UTF_8;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

namespace
{
// The blanks a connection string may carry around its pairs: HT, LF, VT,
// FF, CR and space, never anything beyond ASCII.
bool IsBlank(char c)
{
    // Bytes of multi-byte characters fail both tests whether char is signed (they are negative) or
    // unsigned (they lie above CR).
    return (' ' == c) || (('\t' <= c) && (c <= '\r'));
}

// Start and length count bytes, not characters, so a range must not cut a multi-byte sequence.
orvex_wstring FromUTF8(const std::string& text, std::size_t start, std::size_t length)
{
    return orvex_wstring(
        reinterpret_cast<const unsigned char*>(text.data() + start), static_cast<int>(length), ENC_UTF_8);
}

void ThrowInvalidConnStr()
{
    throw ODBCInternalException(orvex_wstring(L"InvalidConnStr"));
}

// May stop at the end of the text, so callers compare the position with the size before they
// index.
void SkipBlanks(const std::string& text, std::size_t& position)
{
    while ((position < text.size()) && IsBlank(text[position]))
    {
        ++position;
    }
}
}

bool ConnectionSettingParser::ParseConnectionString(
    const orvex_wstring& connectionString,
    DSIConnSettingRequestMap& values,
    DSIConnSettingRequestMap& raw)
{
    // Null is refused, while an empty string skips the loop, adds nothing and returns false.
    if (connectionString.IsNull())
    {
        ThrowInvalidConnStr();
    }
    // Scanned as UTF-8: no multi-byte sequence holds the ASCII bytes looked for.
    const std::string text = connectionString.GetAsAnsiString(ENC_UTF_8);
    const orvex_wstring driverKey(DRIVER_STR);
    const orvex_wstring dsnKey(DSN_STR);
    // The first of the two keys settles the result for good: "DSN=a;DRIVER=b" gives false, and so
    // does a string with neither key.
    bool isDecided = false;
    bool isDriverFirst = false;
    std::size_t position = 0;
    while (position < text.size())
    {
        SkipBlanks(text, position);
        // Blanks after a pair are consumed at the end of each round, so this is reached by text
        // such as "  " or ";  ", where no pair precedes the blanks.
        if (position >= text.size())
        {
            ThrowInvalidConnStr();
        }
        // Stray terminators are skipped, so "A=1;;B=2" yields two pairs.
        if (';' == text[position])
        {
            ++position;
            continue;
        }
        if ('=' == text[position])
        {
            ThrowInvalidConnStr();
        }
        const std::size_t separator = text.find('=', position);
        if (std::string::npos == separator)
        {
            ThrowInvalidConnStr();
        }
        orvex_wstring key = FromUTF8(text, position, separator - position);
        key.Trim();
        key.ToUpper();
        if (!isDecided)
        {
            if (key == driverKey)
            {
                isDecided = true;
                isDriverFirst = true;
            }
            else if (key == dsnKey)
            {
                isDecided = true;
            }
        }
        position = separator + 1;
        SkipBlanks(text, position);

        std::string value;
        // Marks the opening brace, if there is one, so the raw text keeps the quoting that the
        // decoded value loses.
        std::size_t rawStart = position;
        std::size_t rawEnd;
        if ((position < text.size()) && ('{' == text[position]))
        {
            ++position;
            for (;;)
            {
                if (position >= text.size())
                {
                    ThrowInvalidConnStr();
                }
                if ('}' == text[position])
                {
                    // A doubled brace stands for one literal brace: "{a}}b}" decodes to "a}b", and
                    // its raw form stays "{a}}b}".
                    if ((position + 1 < text.size()) && ('}' == text[position + 1]))
                    {
                        value += '}';
                        position += 2;
                        continue;
                    }
                    ++position;
                    break;
                }
                value += text[position];
                ++position;
            }
            rawEnd = position;
        }
        else
        {
            // An unbraced value runs to the terminator or the end of the text; blanks before the
            // terminator stay in it. "UID=" gives an empty value.
            const std::size_t terminator = text.find(';', position);
            rawEnd = (std::string::npos == terminator) ? text.size() : terminator;
            value.assign(text, position, rawEnd - position);
            position = rawEnd;
        }

        // The first occurrence of a key wins, and entries the caller already put in the decoded
        // map win over the string. Testing that one map for both inserts keeps the pair in step.
        if (values.end() == values.find(key))
        {
            raw.insert(std::make_pair(key, Variant(FromUTF8(text, rawStart, rawEnd - rawStart))));
            values.insert(std::make_pair(key, Variant(FromUTF8(value, 0, value.size()))));
        }

        SkipBlanks(text, position);
        if ((position < text.size()) && (';' == text[position]))
        {
            ++position;
        }
        SkipBlanks(text, position);
    }
    return isDriverFirst;
}

orvex_wstring ConnectionSettingParser::FormatAttrValue(const orvex_wstring& value)
{
    // The closing brace belongs to this set, so a value in which one gets doubled is always
    // wrapped too: "a}b" becomes "{a}}b}", which the parser reads back as "a}b".
    static const std::string s_specials = "!()*,;=?[]{}@";
    const std::string text = value.GetAsAnsiString(ENC_UTF_8);
    std::string result;
    result.reserve(text.size() + 2);
    bool needsBraces = false;
    for (char c : text)
    {
        if (std::string::npos != s_specials.find(c))
        {
            needsBraces = true;
        }
        result += c;
        if ('}' == c)
        {
            result += '}';
        }
    }
    if (needsBraces)
    {
        result = "{" + result + "}";
    }
    return FromUTF8(result, 0, result.size());
}

orvex_wstring ConnectionSettingParser::BuildConnectionString(
    const DSIConnSettingRequestMap& settings,
    bool driverFirst)
{
    // The chosen key must lead because the parser decides by whichever of the two it meets first.
    // The other pairs follow in map order, and without a match they stand alone.
    const orvex_wstring leadKey(driverFirst ? DRIVER_STR : DSN_STR);
    orvex_wstring lead(L"");
    orvex_wstring rest(L"");
    bool hasLead = false;
    for (const DSIConnSettingRequestMap::value_type& entry : settings)
    {
        orvex_wstring pair = entry.first;
        pair += orvex_wstring(KEYVALUE_SEPARATOR_STR);
        pair += entry.second.GetWStringValue();
        pair += orvex_wstring(KEYVALUE_TERMINATOR_STR);
        if (!hasLead && entry.first.IsEqual(leadKey, false))
        {
            hasLead = true;
            lead = pair;
        }
        else
        {
            rest += pair;
        }
    }
    lead += rest;
    return lead;
}

// Describes settings still to be supplied: an optional one starts with "*", and a label follows
// the key after ":".
orvex_wstring ConnectionSettingParser::BuildConnectionString(const ConnectionSettingMap& settings)
{
    orvex_wstring result(L"");
    for (const ConnectionSettingMap::value_type& entry : settings)
    {
        const ConnectionSetting& setting = entry.second;
        if (setting.IsOptional())
        {
            result += orvex_wstring(L"*");
        }
        result += entry.first;
        orvex_wstring label;
        setting.GetLabel(label);
        if (!label.IsEmpty())
        {
            result += orvex_wstring(L":");
            result += label;
        }
        result += orvex_wstring(KEYVALUE_SEPARATOR_STR);
        const std::vector<Variant>& allowed = setting.GetValues();
        // A single permitted value is written bare; several become a list such as "{a,b}", and
        // none gives "{}".
        if (1 == allowed.size())
        {
            result += allowed.front().GetWStringValue();
        }
        else
        {
            result += orvex_wstring(L"{");
            for (std::size_t i = 0; i < allowed.size(); ++i)
            {
                if (0 != i)
                {
                    result += orvex_wstring(L",");
                }
                result += allowed[i].GetWStringValue();
            }
            result += orvex_wstring(L"}");
        }
        result += orvex_wstring(KEYVALUE_TERMINATOR_STR);
    }
    return result;
}
