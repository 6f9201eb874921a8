#pragma once

#include "ETValueTestSupport.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/DSIExtBinaryBooleanFunctor.h"
#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/UnsafeSharedObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

// Helpers for the comparison tests: typed operand nodes, the class of a built node by name,
// collators and factories that count or fail.
namespace ETTestSupport {

// A description of the SQL type, owned by the test.
inline std::unique_ptr<Orvex::Support::SqlTypeMetadata> MakeType(short sqlType, bool isUnsigned = false)
{
    EnsureTypeFactories();
    return std::unique_ptr<Orvex::Support::SqlTypeMetadata>(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, isUnsigned, Orvex::Support::TDW_BUFFER_OWNED));
}

// The node's class as the compiler names it, without the namespaces, for example
// "ETComparisonT<ETLTFunctorT<short>>".
inline std::string NodeClassName(const Orvex::SQLEngine::ETNode& node)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string name = (0 == status) ? demangled : typeid(node).name();
    std::free(demangled);
    for (const std::string prefix : {"Orvex::SQLEngine::", "Orvex::Support::"})
    {
        for (std::size_t at = name.find(prefix); std::string::npos != at; at = name.find(prefix))
        {
            name.erase(at, prefix.size());
        }
    }
    for (std::size_t at = name.find("> >"); std::string::npos != at; at = name.find("> >"))
    {
        name.erase(at + 1, 1);
    }
    return name;
}

// "T", "F" or "U".
inline std::string Letter(Orvex::SQLEngine::ETBoolean value)
{
    switch (value.GetValue())
    {
        case Orvex::SQLEngine::ET_TRUE:
            return "T";
        case Orvex::SQLEngine::ET_FALSE:
            return "F";
        default:
            return "U";
    }
}

// A value node of one value type, written into the caller's holder by assignment; counts its
// retrievals. NULL until a value is set.
template <typename T>
class ETTypedValueT : public Orvex::SQLEngine::ETValueExpr
{
public:
    void SetValue(const T& value) { m_value = value; }
    void SetNull() { m_value.reset(); }
    int Retrievals() const { return m_retrievals; }

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return Orvex::SQLEngine::ET_NT_LITERAL; }
    unsigned int GetChildCount() const override { return 0; }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("ETTypedValueT"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("ETTypedValueT"); }
    void Close() override {}
    bool IsOpen() override { return true; }
    void Reset() override {}
    void Open() override {}
    bool RetrieveData(Orvex::SQLEngine::ETDataRequest& request) override
    {
        ++m_retrievals;
        Orvex::Support::SqlData* data = request.GetSqlData();
        if (!m_value)
        {
            data->SetNull(true);
            return false;
        }
        data->SetNull(false);
        *static_cast<T*>(data->GetBuffer()) = *m_value;
        return false;
    }

private:
    std::optional<T> m_value;
    int m_retrievals = 0;
};

// Orders bytes as the byte collator does and counts how often it was compared through.
class CountingCollator : public Orvex::Support::UnsafeSharedObjectT<Orvex::SQLEngine::ICollator>
{
public:
    int Compare(const unsigned char* left, unsigned int leftLength, const unsigned char* right,
        unsigned int rightLength) const override
    {
        ++m_compares;
        return Orvex::SQLEngine::DSIExtCollator::CompareBytes(left, leftLength, right, rightLength);
    }
    int Compares() const { return m_compares; }

private:
    mutable int m_compares = 0;
};

// The engine's collator factory, but handing out a given collator (null included) or failing.
class ScriptedCollatorFactory : public Orvex::SQLEngine::DSIExtCollatorFactory
{
public:
    explicit ScriptedCollatorFactory(Orvex::SQLEngine::ICollator* collator = nullptr) : m_collator(collator) {}
    void FailNextCall() { m_fail = true; }
    int Calls() const { return m_calls; }

    Orvex::Support::SharedPtr<Orvex::SQLEngine::ICollator> CreateCollator(
        const Orvex::DSI::DSICollatingSequence&, Orvex::Support::EncodingType) override
    {
        ++m_calls;
        if (m_fail)
        {
            SE_THROW_INVALID_OPR("CreateCollator", "ScriptedCollatorFactory");
        }
        return m_collator;
    }

private:
    Orvex::Support::SharedPtr<Orvex::SQLEngine::ICollator> m_collator;
    bool m_fail = false;
    int m_calls = 0;
};

// A data source's comparison: answers a fixed result and records whether it was deleted.
class ScriptedBooleanFunctor : public Orvex::SQLEngine::DSIExtBinaryBooleanFunctor
{
public:
    ScriptedBooleanFunctor(Orvex::SQLEngine::ETBoolean result, bool* deleted) : m_result(result), m_deleted(deleted) {}
    ~ScriptedBooleanFunctor() override
    {
        if (nullptr != m_deleted)
        {
            *m_deleted = true;
        }
    }
    Orvex::SQLEngine::ETBoolean Evaluate() override { return m_result; }
    Orvex::SQLEngine::ETDataRequest* LeftData() const { return m_leftData; }
    Orvex::SQLEngine::ETDataRequest* RightData() const { return m_rightData; }

private:
    Orvex::SQLEngine::ETBoolean m_result;
    bool* m_deleted;
};

// The engine's functor factory, but offering a scripted comparison functor when told to.
class ScriptedFunctorFactory : public Orvex::SQLEngine::DSIExtFunctorFactory
{
public:
    void Offer(Orvex::SQLEngine::ETBoolean result) { m_offer = result; }
    void FailNextCall() { m_fail = true; }
    int Calls() const { return m_calls; }
    bool OfferedDeleted() const { return m_deleted; }

    Orvex::Support::AutoPtr<Orvex::SQLEngine::DSIExtBinaryBooleanFunctor> CreateComparisonFunctor(
        Orvex::SQLEngine::SEComparisonType, Orvex::Support::SqlTypeMetadata*, const Orvex::DSI::DSIColumnMetadata&,
        Orvex::SQLEngine::ICollatorFactory*) override
    {
        ++m_calls;
        if (m_fail)
        {
            SE_THROW_INVALID_OPR("CreateComparisonFunctor", "ScriptedFunctorFactory");
        }
        if (!m_offer)
        {
            return Orvex::Support::AutoPtr<Orvex::SQLEngine::DSIExtBinaryBooleanFunctor>();
        }
        m_deleted = false;
        return Orvex::Support::AutoPtr<Orvex::SQLEngine::DSIExtBinaryBooleanFunctor>(
            new ScriptedBooleanFunctor(*m_offer, &m_deleted));
    }

private:
    std::optional<Orvex::SQLEngine::ETBoolean> m_offer;
    bool m_fail = false;
    bool m_deleted = false;
    int m_calls = 0;
};

} // namespace ETTestSupport
