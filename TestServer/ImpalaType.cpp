/*
 * Translates column types between three forms: the declared SQL text, the HiveServer2 type id with
 * its qualifiers, and the text shown to users. FromDeclared parses and fills in defaults, while
 * DescribeText and ToTypeDesc write the stored values out again. One name table serves both the
 * parsing and the describing.
 */
#include "TestServer/ImpalaType.h"

#include "TestServer/Text.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace Orvex
{
namespace TestServer
{

namespace
{
struct NamedType
{
    const char* name;
    HS2::TTypeId::type id;
};

// Order matters where two names share an id: DescribeText takes the first match, so a column
// declared INTEGER is described as "int" and one declared TEXT as "string".
constexpr NamedType s_namedTypes[] = {
    {"boolean", HS2::TTypeId::BOOLEAN_TYPE},   {"tinyint", HS2::TTypeId::TINYINT_TYPE},
    {"smallint", HS2::TTypeId::SMALLINT_TYPE}, {"int", HS2::TTypeId::INT_TYPE},
    {"integer", HS2::TTypeId::INT_TYPE},       {"bigint", HS2::TTypeId::BIGINT_TYPE},
    {"float", HS2::TTypeId::FLOAT_TYPE},       {"real", HS2::TTypeId::FLOAT_TYPE},
    {"double", HS2::TTypeId::DOUBLE_TYPE},     {"string", HS2::TTypeId::STRING_TYPE},
    {"text", HS2::TTypeId::STRING_TYPE},       {"timestamp", HS2::TTypeId::TIMESTAMP_TYPE},
    {"varchar", HS2::TTypeId::VARCHAR_TYPE},   {"char", HS2::TTypeId::CHAR_TYPE},
    {"decimal", HS2::TTypeId::DECIMAL_TYPE},
};

} // namespace

ImpalaType ImpalaType::Of(HS2::TTypeId::type id)
{
    // Precision, scale and length stay 0, so DECIMAL, VARCHAR and CHAR should come from
    // FromDeclared, which fills them in.
    ImpalaType type;
    type.m_id = id;
    return type;
}

ImpalaType ImpalaType::FromDeclared(const std::string& declared)
{
    // The numbers are optional for every name, so "int(11)" is read as INT and its 11 is ignored.
    // A name of two words does not match and stays STRING.
    static const std::regex pattern(R"(^\s*([a-z]+)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)");
    ImpalaType type;
    std::smatch match;
    const std::string text = Lower(declared);
    if (!std::regex_match(text, match, pattern))
    {
        return type;
    }
    const auto named = std::find_if(std::begin(s_namedTypes), std::end(s_namedTypes),
                                    [&](const NamedType& t) { return match[1] == t.name; });
    if (named == std::end(s_namedTypes))
    {
        return type;
    }
    type.m_id = named->id;
    // -1 marks a number that was not given. "decimal(5)" becomes precision 5 and scale 0, and a
    // bare "decimal" becomes 9 and 0.
    const int first = match[2].matched ? std::stoi(match[2]) : -1;
    const int second = match[3].matched ? std::stoi(match[3]) : -1;
    switch (type.m_id)
    {
    case HS2::TTypeId::DECIMAL_TYPE:
        // Impala's defaults for a bare DECIMAL and for DECIMAL(p).
        type.m_precision = first > 0 ? first : 9;
        type.m_scale = second >= 0 ? second : 0;
        break;
    case HS2::TTypeId::VARCHAR_TYPE:
        // A length of 0 is treated like a missing one, here and for CHAR.
        type.m_length = first > 0 ? first : 65535;
        break;
    case HS2::TTypeId::CHAR_TYPE:
        type.m_length = first > 0 ? first : 1;
        break;
    default:
        break;
    }
    return type;
}

std::string ImpalaType::DescribeText() const
{
    switch (m_id)
    {
    case HS2::TTypeId::DECIMAL_TYPE:
        return "decimal(" + std::to_string(m_precision) + "," + std::to_string(m_scale) + ")";
    case HS2::TTypeId::VARCHAR_TYPE:
        return "varchar(" + std::to_string(m_length) + ")";
    case HS2::TTypeId::CHAR_TYPE:
        return "char(" + std::to_string(m_length) + ")";
    default:
        break;
    }
    const auto named = std::find_if(std::begin(s_namedTypes), std::end(s_namedTypes),
                                    [&](const NamedType& t) { return t.id == m_id; });
    return named == std::end(s_namedTypes) ? "string" : named->name;
}

HS2::TTypeDesc ImpalaType::ToTypeDesc() const
{
    HS2::TPrimitiveTypeEntry primitive;
    primitive.__set_type(m_id);
    auto qualify = [&](const char* key, int value)
    {
        HS2::TTypeQualifierValue qualifier;
        qualifier.__set_i32Value(value);
        primitive.typeQualifiers.qualifiers[key] = qualifier;
        // The map is filled directly rather than through a Thrift setter, so the flag must be set
        // by hand; without it Thrift leaves the optional qualifiers out of the message.
        primitive.__isset.typeQualifiers = true;
    };
    if (m_id == HS2::TTypeId::DECIMAL_TYPE)
    {
        qualify("precision", m_precision);
        qualify("scale", m_scale);
    }
    else if (m_id == HS2::TTypeId::VARCHAR_TYPE || m_id == HS2::TTypeId::CHAR_TYPE)
    {
        qualify("characterMaximumLength", m_length);
    }
    HS2::TTypeEntry entry;
    entry.__set_primitiveEntry(primitive);
    HS2::TTypeDesc desc;
    desc.types.push_back(entry);
    return desc;
}

} // namespace TestServer
} // namespace Orvex
