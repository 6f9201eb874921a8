#pragma once

#include "../ETScriptedValueExpr.h"
#include "../ETValueTestSupport.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Date and time functions over scripted arguments of any fixed-size type or of character bytes.
namespace DateFnTestSupport {

inline std::unique_ptr<Orvex::Support::SqlTypeMetadata> MakeType(
    short sqlType, Orvex::Support::EncodingType encoding = Orvex::Support::ENC_UTF_8)
{
    ETTestSupport::EnsureTypeFactories();
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
            ->CreateNewSqlTypeMetadata(sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
    type->SetEncoding(encoding);
    return type;
}

template <typename T>
std::string Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Parses [-]YYYY-MM-DD[ HH:MM:SS[.fffffffff]]; the text must be valid.
inline Orvex::Support::TDWTimestamp Timestamp(const char* text)
{
    return Orvex::Support::TDWTimestamp(text, true);
}

// The scripted argument nodes of one call with their expected types; values are set per row.
class Arguments
{
public:
    void Add(short sqlType, Orvex::Support::EncodingType encoding = Orvex::Support::ENC_UTF_8)
    {
        Add(MakeType(sqlType, encoding));
    }

    // An argument of the given expected type.
    void Add(std::unique_ptr<Orvex::Support::SqlTypeMetadata> type)
    {
        m_types.push_back(std::move(type));
        m_rawTypes.push_back(m_types.back().get());
        m_nodes.emplace_back(new ETTestSupport::ETScriptedValueExpr());
    }

    // Puts any other node in the place of the last argument added.
    void ReplaceLast(Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr> node)
    {
        m_replaced[m_nodes.size() - 1] = node;
    }

    template <typename T>
    void Set(std::size_t k, const T& value)
    {
        m_nodes[k]->SetValue(Bytes(value));
    }
    void SetBytes(std::size_t k, const std::string& bytes) { m_nodes[k]->SetValue(bytes); }
    void SetNull(std::size_t k) { m_nodes[k]->SetNull(); }

    Orvex::Support::AutoPtr<Orvex::SQLEngine::ETValueList> List() const
    {
        Orvex::Support::AutoPtr<Orvex::SQLEngine::ETValueList> list(new Orvex::SQLEngine::ETValueList());
        for (std::size_t k = 0; k < m_nodes.size(); ++k)
        {
            const auto replaced = m_replaced.find(k);
            list->AddNode((m_replaced.end() != replaced)
                    ? replaced->second
                    : Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr>(m_nodes[k].Get()));
        }
        return list;
    }

    const std::vector<Orvex::Support::SqlTypeMetadata*>& Types() const { return m_rawTypes; }
    ETTestSupport::ETScriptedValueExpr& Node(std::size_t k) const { return *m_nodes[k]; }

private:
    std::vector<std::unique_ptr<Orvex::Support::SqlTypeMetadata>> m_types;
    std::vector<Orvex::Support::SqlTypeMetadata*> m_rawTypes;
    std::vector<Orvex::Support::SharedPtr<ETTestSupport::ETScriptedValueExpr>> m_nodes;
    std::map<std::size_t, Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr>> m_replaced;
};

// A node of class Fn built and opened over the arguments, with one result request reused per row.
template <typename Fn>
class Call
{
public:
    Call(Arguments& arguments, short resultType,
        Orvex::Support::EncodingType resultEncoding = Orvex::Support::ENC_UTF_8)
        : m_arguments(arguments),
          m_node(arguments.Types(), arguments.List()),
          m_resultType(MakeType(resultType, resultEncoding)),
          m_result(m_resultType.get(), false)
    {
        m_result.SetMaxSize(-1);
        m_node.Open();
    }

    // Retrieves one row: false when the answer was NULL.
    bool Row()
    {
        m_result.GetSqlData()->SetNull(false);
        EXPECT_FALSE(m_node.RetrieveData(m_result));
        return !m_result.GetSqlData()->IsNull();
    }

    template <typename T>
    T Value() const
    {
        return ETTestSupport::HeldValue<T>(m_result);
    }
    std::string Text() const { return ETTestSupport::Shown(m_result); }

    Fn& Node() { return m_node; }
    Arguments& Args() { return m_arguments; }

private:
    Arguments& m_arguments;
    Fn m_node;
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> m_resultType;
    Orvex::SQLEngine::ETDataRequest m_result;
};

// The fields of a timestamp in full: [-]YYYY-MM-DD HH:MM:SS.fffffffff.
inline std::string Shown(const Orvex::Support::TDWTimestamp& t)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%s%04d-%02u-%02u %02u:%02u:%02u.%09u", (t.m_year < 0) ? "-" : "",
        std::abs(static_cast<int>(t.m_year)), t.m_month, t.m_day, t.m_hour, t.m_minute, t.m_second, t.m_fraction);
    return text;
}

} // namespace DateFnTestSupport
