/*
 * Provides test doubles that let result factories execute against scripted input. A test sets the
 * build function and the parameters on StandInContext; its CreateMaterializer passes references to
 * them into a new StandInMaterializer, which records the parameters in the statement, counts the
 * call and returns the tree that the function builds. Parameter sources answer from fields the
 * test may change, and the recording parameter keeps the last value written to it as text.
 * ScriptedRowCountStatement draws its results from a list that belongs to the test, one for each
 * execution.
 */
#pragma once

#include "../AETree/AEEngineContextFixture.h"

#include "DSI/IParameterSource.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sql.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Stand-ins for what a result factory meets when it executes: the application's parameter
// sources, execution-tree parameters that record their values, statements, and a materializer
// reached through the executor context that hands out hand-built trees.
namespace ETTestSupport {

using Orvex::DSI::DSIParameterType;
using Orvex::DSI::IParameterSource;
using Orvex::SQLEngine::ETParameter;

// The factories of value holders and their descriptions, made once for the whole run.
inline void EnsureValueFactories()
{
    using Orvex::Support::SingletonWrapperT;
    // Each factory is checked by itself, so one that was installed elsewhere is kept and repeated
    // calls change nothing. Code that reaches the factories through s_instance needs this to have
    // run first.
    if (nullptr == SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance)
    {
        SingletonWrapperT<Orvex::Support::SqlDataFactory>::SetInstance(new Orvex::Support::SqlDataFactory());
    }
    if (nullptr == SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance)
    {
        SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::SetInstance(
            new Orvex::Support::SqlTypeMetadataFactory());
    }
}

// What the application bound for one parameter of one set.
class ScriptedSource : public IParameterSource
{
public:
    // Number, direction and SQL type are fixed here; the other answers that vary come from the
    // public fields below.
    ScriptedSource(std::uint16_t number, DSIParameterType type, std::int16_t sqlType = SQL_INTEGER)
        : m_number(number), m_type(type), m_sqlType(sqlType)
    {
    }

    std::int32_t GetIntervalPrecision() override { return 0; }
    std::uint32_t GetLength() override { return m_length; }
    Orvex::Support::orvex_wstring GetName() override { return Orvex::Support::orvex_wstring(""); }
    std::int16_t GetNumPrecRadix() override { return 10; }
    DSIParameterType GetParameterType() override { return m_type; }
    std::int16_t GetPrecision() override { return 0; }
    std::int16_t GetScale() override { return 0; }
    Orvex::Support::EncodingType GetEncoding() override { return Orvex::Support::EncodingType(0); }
    std::int16_t GetSqlType() override { return m_sqlType; }
    Orvex::DSI::DSINullable IsNullable() override { return Orvex::DSI::DSI_NULLABLE; }
    bool IsUnsigned() override { return false; }
    std::uint16_t GetParameterNumber() override { return m_number; }
    bool IsCaseSensitive() override { return false; }
    bool IsUnnamed() override { return true; }
    // The setters drop their argument, so code under test cannot change what the source reports.
    void SetCaseSensitive(bool) override {}
    void SetIntervalPrecision(std::int32_t) override {}
    void SetLength(std::uint32_t) override {}
    void SetName(const Orvex::Support::orvex_wstring&) override {}
    void SetParameterType(DSIParameterType) override {}
    void SetPrecision(std::int16_t) override {}
    void SetScale(std::int16_t) override {}
    void SetEncoding(Orvex::Support::EncodingType) override {}
    void SetNullable(Orvex::DSI::DSINullable) override {}
    void SetSQLType(std::int16_t) override {}
    void SetUnnamed(bool) override {}
    // Follows m_bytes alone: it stays 3 for the default "abc" even when m_null is set, and it is
    // independent of m_length.
    std::uint32_t GetOctetLength() override { return static_cast<std::uint32_t>(m_bytes.size()); }
    bool HasBindingChanged() override { return m_bindingChanged; }
    void SetUnsigned(bool) override {}
    Orvex::Support::SqlData* GetSqlDataForOutput() override { return m_output; }
    bool IsPushedValue() override { return m_pushed; }
    bool IsNull() override { return m_null; }
    bool IsInputDefaultValue() override { return m_default; }
    const void* GetInputData(std::uint32_t& length) override
    {
        // For NULL the length is left untouched, so a caller must look at the returned pointer
        // before it uses the length. An empty value differs from NULL: it gives a pointer that is
        // not null and length 0.
        if (m_null)
        {
            return nullptr;
        }
        length = static_cast<std::uint32_t>(m_bytes.size());
        // Points into m_bytes, so the pointer holds until the test changes that string or the
        // source goes away.
        return m_bytes.data();
    }
    Orvex::Support::SqlData* GetInputSqlData() override { return nullptr; }

    std::string m_bytes = "abc";
    std::uint32_t m_length = 0;
    // Belongs to the test; the source hands it out and does not delete it.
    Orvex::Support::SqlData* m_output = nullptr;
    bool m_bindingChanged = false;
    bool m_pushed = false;
    bool m_null = false;
    bool m_default = false;

private:
    std::uint16_t m_number;
    DSIParameterType m_type;
    std::int16_t m_sqlType;
};

// Records what a set wrote into it.
class RecordingETParameter : public ETParameter
{
public:
    RecordingETParameter() : ETParameter(nullptr, 0, false, nullptr) {}

    void SetInputData(const void* data, unsigned int length) override
    {
        // The text is built from the given length, not up to a terminating zero, so bytes after an
        // embedded zero are kept. It is stored before the base class runs, so it is there even if
        // the base call throws.
        m_value = (nullptr == data) ? "NULL" : std::string(static_cast<const char*>(data), length);
        ETParameter::SetInputData(data, length);
    }

    // Stays "unset" until the first write, which tells a parameter that was skipped from one that
    // was given NULL.
    std::string m_value = "unset";
};

// A data-engine context whose engine answers the properties execution reads; the caller owns it.
inline Orvex::SQLEngine::DSIExtDataEngineContext* MakeEngineContext(
    Orvex::DSI::Test::CatalogObjects& objects, AETestNodes::PropertyEngine& engine)
{
    // The property is in place before the context exists, so a context that reads it while being
    // constructed finds it. The context receives the addresses of the engine and of the statement,
    // so keep both alive as long as the context.
    engine.SetProperty(Orvex::SQLEngine::DSIExtDataEnginePropertyKey(11),
        Orvex::Support::AttributeData::MakeNewWStringAttributeData(Orvex::Support::orvex_wstring("Y")));
    return new Orvex::SQLEngine::DSIExtDataEngineContext(&objects.m_statement, &engine);
}

// A statement that counts rows, visited as the data-changing statements are.
class FakeRowCountStatement : public Orvex::SQLEngine::AETerminalExprT<Orvex::SQLEngine::AERowCountStatement>
{
public:
    void AcceptVisitor(Orvex::SQLEngine::AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    Orvex::SQLEngine::AENode* Clone() const override { return new FakeRowCountStatement(*this); }
    // Answers as an INSERT, so code that chooses by node type takes the path of a statement that
    // changes data.
    Orvex::SQLEngine::AENodeType GetNodeType() const override { return Orvex::SQLEngine::AE_NT_INSERT; }
    Orvex::Support::orvex_wstring GetLogString() const override
    {
        return Orvex::Support::orvex_wstring("FakeRowCountStatement");
    }
};

// A row-count statement whose executions report the scripted counts in turn.
class ScriptedRowCountStatement : public Orvex::SQLEngine::ETRowCountStatement
{
public:
    // The list is held by reference: it must outlive the statement, and several statements given
    // the same list draw their counts from it in order of execution.
    explicit ScriptedRowCountStatement(std::vector<std::size_t>& counts) : m_counts(counts) {}

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return Orvex::SQLEngine::ET_NT_INSERT; }
    unsigned int GetChildCount() const override { return 0; }
    // There are no children, so every index is out of range.
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("ScriptedRowCountStatement"); }
    Orvex::Support::orvex_wstring GetLogString() const override
    {
        return Orvex::Support::orvex_wstring("ScriptedRowCountStatement");
    }
    void Execute() override
    {
        // One execution more than was scripted ends in an exception and not in a made-up count.
        if (m_counts.empty())
        {
            SE_THROW_INVALID_OPR("Execute", "ScriptedRowCountStatement");
        }
        // With counts {3, 0} the first Execute makes GetRowCount return 3, the second 0, and a
        // third one throws.
        m_count = m_counts.front();
        m_counts.erase(m_counts.begin());
    }
    std::size_t GetRowCount() override { return m_count; }

private:
    std::vector<std::size_t>& m_counts;
    // The largest possible value until the first Execute, so a count read too early stands out
    // from a real one such as 0.
    std::size_t m_count = ~std::size_t(0);
};

// Builds whatever `m_build` makes of the statement and counts the trees built; the parameters
// in `m_parameters` are recorded in the statement as materialized.
class StandInMaterializer : public Orvex::SQLEngine::ETMaterializer
{
public:
    StandInMaterializer(Orvex::SQLEngine::DSIExtExecutorContext* context,
        std::function<Orvex::SQLEngine::ETStatement*(Orvex::SQLEngine::AEStatement*)>& build,
        std::map<std::uint16_t, ETParameter*>& parameters, int& built)
        : ETMaterializer(context), m_build(build), m_parameters(parameters), m_built(built)
    {
    }

    Orvex::SQLEngine::ETStatement* Materialize(Orvex::SQLEngine::AEStatement* statement) override
    {
        // The parameters are recorded before the tree is built, so the build function can already
        // find them in the statement. The map holds plain pointers and deletes nothing.
        for (const auto& numbered : m_parameters)
        {
            statement->SetMaterializedParameter(numbered.first, numbered.second);
        }
        // Counted before the build function runs, so a build that throws is counted too. An empty
        // function throws std::bad_function_call on the next line.
        ++m_built;
        return m_build(statement);
    }

private:
    std::function<Orvex::SQLEngine::ETStatement*(Orvex::SQLEngine::AEStatement*)>& m_build;
    std::map<std::uint16_t, ETParameter*>& m_parameters;
    int& m_built;
};

// An executor context that executes locally through the stand-in materializer.
class StandInContext : public Orvex::SQLEngine::DSIExtExecutorContext
{
public:
    using DSIExtExecutorContext::DSIExtExecutorContext;

    Orvex::Support::AutoPtr<Orvex::SQLEngine::ETMaterializer> CreateMaterializer() override
    {
        // The new materializer keeps references to this context's members, so the context must
        // outlive it. Because the counter lives here, it adds up over all materializers made by
        // one context.
        return Orvex::Support::AutoPtr<Orvex::SQLEngine::ETMaterializer>(
            new StandInMaterializer(this, m_build, m_parameters, m_built));
    }

    std::function<Orvex::SQLEngine::ETStatement*(Orvex::SQLEngine::AEStatement*)> m_build;
    std::map<std::uint16_t, ETParameter*> m_parameters;
    int m_built = 0;
};

} // namespace ETTestSupport
