#pragma once

#include "ETValueTestSupport.h"

#include "SQLEngine/DSIExt/DSIExtBinaryBooleanFunctor.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/UnsafeSharedObject.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Helpers for predicate tests: readable truth values, type descriptions, and a data source's
// equality functor that counts its calls.
namespace ETTestSupport {

inline const char* TruthName(Orvex::SQLEngine::ETBoolean value)
{
    switch (value.GetValue())
    {
        case Orvex::SQLEngine::ET_TRUE:
            return "TRUE";
        case Orvex::SQLEngine::ET_FALSE:
            return "FALSE";
        case Orvex::SQLEngine::ET_UNKNOWN:
            return "UNKNOWN";
    }
    return "invalid";
}

inline std::unique_ptr<Orvex::Support::SqlTypeMetadata> MakeType(short sqlType, bool isUnsigned = false)
{
    EnsureTypeFactories();
    return std::unique_ptr<Orvex::Support::SqlTypeMetadata>(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, isUnsigned, Orvex::Support::TDW_BUFFER_OWNED));
}

// Equal bytes are TRUE, different ones FALSE; a NULL side, or a right value "?", is UNKNOWN.
class BytesEqualFunctor : public Orvex::SQLEngine::DSIExtBinaryBooleanFunctor
{
public:
    explicit BytesEqualFunctor(int& calls) : m_calls(calls) {}

    Orvex::SQLEngine::ETBoolean Evaluate() override
    {
        ++m_calls;
        const std::string left = Shown(*m_leftData);
        const std::string right = Shown(*m_rightData);
        if ("NULL" == left || "NULL" == right || "?" == right)
        {
            return Orvex::SQLEngine::ET_UNKNOWN;
        }
        return (left == right) ? Orvex::SQLEngine::ET_TRUE : Orvex::SQLEngine::ET_FALSE;
    }

    bool IsBoundTo(const Orvex::SQLEngine::ETDataRequest* left, const Orvex::SQLEngine::ETDataRequest* right) const
    {
        return (left == m_leftData) && (right == m_rightData);
    }

private:
    int& m_calls;
};

// A cell list written as text: "NULL" is a NULL cell.
inline std::vector<const char*> Cells(const std::vector<std::string>& values)
{
    std::vector<const char*> cells;
    for (const std::string& value : values)
    {
        cells.push_back(("NULL" == value) ? nullptr : value.c_str());
    }
    return cells;
}

// Byte order, shorter first on a common prefix; its reference count is observable.
class CountingCollator : public Orvex::Support::UnsafeSharedObjectT<Orvex::SQLEngine::ICollator>
{
public:
    int Compare(const unsigned char* left, unsigned int leftLength, const unsigned char* right,
        unsigned int rightLength) const override
    {
        const unsigned int common = (leftLength < rightLength) ? leftLength : rightLength;
        const int order = (0 == common) ? 0 : std::memcmp(left, right, common);
        if (0 != order)
        {
            return (order < 0) ? -1 : 1;
        }
        return (leftLength == rightLength) ? 0 : ((leftLength < rightLength) ? -1 : 1);
    }
};

// A collator factory that hands out its one counting collator, none, or fails, as told.
class ScriptedCollatorFactory : public Orvex::SQLEngine::DSIExtCollatorFactory
{
public:
    enum Mode
    {
        COUNTING,
        NONE,
        FAILING
    };

    explicit ScriptedCollatorFactory(Mode mode = COUNTING) : m_mode(mode), m_collator(new CountingCollator()) {}

    Orvex::Support::SharedPtr<Orvex::SQLEngine::ICollator> CreateCollator(
        const Orvex::DSI::DSICollatingSequence&, Orvex::Support::EncodingType) override
    {
        ++m_calls;
        if (FAILING == m_mode)
        {
            SE_THROW_INVALID_OPR("CreateCollator", "ScriptedCollatorFactory");
        }
        if (NONE == m_mode)
        {
            return Orvex::Support::SharedPtr<Orvex::SQLEngine::ICollator>();
        }
        return Orvex::Support::SharedPtr<Orvex::SQLEngine::ICollator>(m_collator.Get());
    }

    // References beyond the factory's own.
    int OutstandingReferences() const { return m_collator->GetRefCount() - 1; }
    int Calls() const { return m_calls; }

private:
    Mode m_mode;
    Orvex::Support::SharedPtr<CountingCollator> m_collator;
    int m_calls = 0;
};

} // namespace ETTestSupport
