#pragma once

#include "../ETScriptedValueExpr.h"
#include "../ETValueTestSupport.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ScalarFnTestSupport {

using Orvex::Support::EncodingType;

// One argument of a call: a character value (encoded in the holder's encoding), an int32 value,
// or NULL.
struct Arg
{
    short m_sqlType;
    const char* m_text; // UTF-8; nullptr for NULL. For SQL_INTEGER the number, in decimal.
};

inline Arg Text(const char* text) { return Arg{SQL_VARCHAR, text}; }
inline Arg Int(const char* number) { return Arg{SQL_INTEGER, number}; }
inline Arg Null(short sqlType = SQL_VARCHAR) { return Arg{sqlType, nullptr}; }

inline const char* EncodingName(EncodingType encoding)
{
    switch (encoding)
    {
        case Orvex::Support::ENC_UTF_8:
            return "UTF8";
        case Orvex::Support::ENC_UTF_16LE:
            return "UTF16LE";
        case Orvex::Support::ENC_UTF_32LE:
            return "UTF32LE";
        default:
            return "other";
    }
}

// The three encodings every character case is run in.
inline std::vector<EncodingType> AllEncodings()
{
    return {Orvex::Support::ENC_UTF_8, Orvex::Support::ENC_UTF_16LE, Orvex::Support::ENC_UTF_32LE};
}

inline std::unique_ptr<Orvex::Support::SqlTypeMetadata> MakeType(short sqlType, EncodingType encoding)
{
    ETTestSupport::EnsureTypeFactories();
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
            ->CreateNewSqlTypeMetadata(sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
    type->SetEncoding(encoding);
    return type;
}

inline std::string Encoded(const char* utf8, EncodingType encoding)
{
    return Orvex::Support::orvex_wstring(std::string(utf8)).GetAsAnsiString(encoding);
}

inline bool IsCharacter(short sqlType) { return SQL_INTEGER != sqlType; }

// The scripted argument nodes of one call, their expected types and the list they go in.
class ScalarFnArgs
{
public:
    // Character arguments are held in `encoding` with their given SQL type.
    ScalarFnArgs(const std::vector<Arg>& args, EncodingType encoding)
    {
        for (const Arg& arg : args)
        {
            m_types.push_back(MakeType(arg.m_sqlType, encoding));
            m_rawTypes.push_back(m_types.back().get());
            Orvex::Support::SharedPtr<ETTestSupport::ETScriptedValueExpr> node(new ETTestSupport::ETScriptedValueExpr());
            if (nullptr != arg.m_text)
            {
                node->SetValue(IsCharacter(arg.m_sqlType) ? Encoded(arg.m_text, encoding) : IntBytes(arg.m_text));
            }
            m_nodes.push_back(node);
        }
    }

    // A new list of the argument nodes, which the list shares with this object.
    Orvex::Support::AutoPtr<Orvex::SQLEngine::ETValueList> List() const
    {
        Orvex::Support::AutoPtr<Orvex::SQLEngine::ETValueList> list(new Orvex::SQLEngine::ETValueList());
        for (const auto& node : m_nodes)
        {
            list->AddNode(Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr>(node.Get()));
        }
        return list;
    }

    const std::vector<Orvex::Support::SqlTypeMetadata*>& Types() const { return m_rawTypes; }
    ETTestSupport::ETScriptedValueExpr& Node(std::size_t k) const { return *m_nodes[k]; }

    static std::string IntBytes(const char* number)
    {
        const std::int32_t value = static_cast<std::int32_t>(std::stoll(number));
        return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
    }

private:
    std::vector<std::unique_ptr<Orvex::Support::SqlTypeMetadata>> m_types;
    std::vector<Orvex::Support::SqlTypeMetadata*> m_rawTypes;
    std::vector<Orvex::Support::SharedPtr<ETTestSupport::ETScriptedValueExpr>> m_nodes;
};

// A result request of that type whose character data is held in `encoding`.
class ResultRequest
{
public:
    ResultRequest(short sqlType, EncodingType encoding, std::intptr_t offset = 0, std::intptr_t maxSize = -1)
        : m_type(MakeType(sqlType, encoding)), m_request(m_type.get(), false)
    {
        m_request.SetOffset(offset);
        m_request.SetMaxSize(maxSize);
    }

    Orvex::SQLEngine::ETDataRequest& Get() { return m_request; }

    // "NULL", the int32 in decimal, or the character value: its bytes as they are in UTF-8,
    // decoded to UTF-8 from any other encoding.
    std::string Shown() const
    {
        Orvex::Support::SqlData* data = m_request.GetSqlData();
        if (data->IsNull())
        {
            return "NULL";
        }
        if (!IsCharacter(m_type->GetSqlType()))
        {
            return std::to_string(*static_cast<const std::int32_t*>(data->GetBuffer()));
        }
        const std::string bytes = ETTestSupport::Shown(m_request);
        const EncodingType encoding = m_type->GetEncoding();
        if (Orvex::Support::ENC_UTF_8 == encoding || bytes.empty())
        {
            return bytes;
        }
        return Orvex::Support::orvex_wstring(reinterpret_cast<const unsigned char*>(bytes.data()),
            static_cast<int>(bytes.size()), encoding)
            .GetAsUTF8();
    }

private:
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> m_type;
    Orvex::SQLEngine::ETDataRequest m_request;
};

// Builds the function over the arguments held in `encoding`, opens it, retrieves once into a
// result of `resultType` held in `resultEncoding` and shows the result.
template <typename Fn>
std::string Evaluate(
    const std::vector<Arg>& args, short resultType, EncodingType encoding, EncodingType resultEncoding)
{
    ScalarFnArgs arguments(args, encoding);
    Fn node(arguments.Types(), arguments.List());
    node.Open();
    ResultRequest result(resultType, resultEncoding);
    node.RetrieveData(result.Get());
    return result.Shown();
}

template <typename Fn>
std::string Evaluate(const std::vector<Arg>& args, short resultType, EncodingType encoding)
{
    return Evaluate<Fn>(args, resultType, encoding, encoding);
}

// The character type of each instance: narrow for the byte-string one, wide for the other.
template <typename StringT>
constexpr short CharacterType()
{
    return std::is_same<StringT, std::string>::value ? SQL_VARCHAR : SQL_WVARCHAR;
}

// The arguments with every character argument given the instance's character type.
template <typename StringT>
std::vector<Arg> ForInstance(std::vector<Arg> args)
{
    for (Arg& arg : args)
    {
        if (IsCharacter(arg.m_sqlType))
        {
            arg.m_sqlType = CharacterType<StringT>();
        }
    }
    return args;
}

// A readable test name from a case's text.
inline std::string CaseName(const std::string& text, EncodingType encoding)
{
    std::string name;
    for (char c : text)
    {
        name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    }
    return name + "_" + EncodingName(encoding);
}

} // namespace ScalarFnTestSupport

namespace ScalarFnTestSupport {

// Bytes as lower-case hex pairs separated by spaces, to compare values byte by byte.
inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes)
    {
        if (!out.empty())
        {
            out += ' ';
        }
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

} // namespace ScalarFnTestSupport

#include <gtest/gtest.h>

#include <tuple>

namespace ScalarFnTestSupport {

// One call: its arguments (character values in UTF-8, held in the encoding under test), what the
// byte-string instance gives and what the wide instance gives. The byte-string result is checked
// for UTF-8 data only where it counts or cuts bytes (nullptr elsewhere), and in every encoding
// where it is encoding-free.
struct StringCase
{
    const char* m_name;
    std::vector<Arg> m_args;
    const char* m_byteString;
    const char* m_wide;
    bool m_byteStringInEveryEncoding;
};

// Failures name the case, not its bytes.
inline void PrintTo(const StringCase& c, std::ostream* os) { *os << c.m_name; }

using StringParam = std::tuple<StringCase, EncodingType>;

inline std::string ParamName(const ::testing::TestParamInfo<StringParam>& info)
{
    return CaseName(std::get<0>(info.param).m_name, std::get<1>(info.param));
}

// Runs one case against both instances of the function template; `resultType` is SQL_INTEGER
// or a character type, made narrow or wide by the instance.
template <template <typename> class Fn>
void CheckBothInstances(const StringParam& param, short resultType)
{
    const StringCase& c = std::get<0>(param);
    const EncodingType encoding = std::get<1>(param);
    const bool checkByteString =
        (nullptr != c.m_byteString) && (c.m_byteStringInEveryEncoding || Orvex::Support::ENC_UTF_8 == encoding);
    if (checkByteString)
    {
        EXPECT_EQ(c.m_byteString,
            Evaluate<Fn<std::string>>(
                ForInstance<std::string>(c.m_args), SQL_INTEGER == resultType ? SQL_INTEGER : SQL_VARCHAR, encoding))
            << "byte-string instance";
    }
    EXPECT_EQ(c.m_wide,
        Evaluate<Fn<Orvex::Support::orvex_wstring>>(ForInstance<Orvex::Support::orvex_wstring>(c.m_args),
            SQL_INTEGER == resultType ? SQL_INTEGER : SQL_WVARCHAR, encoding))
        << "wide instance";
}

} // namespace ScalarFnTestSupport
