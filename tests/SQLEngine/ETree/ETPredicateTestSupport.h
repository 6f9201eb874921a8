#pragma once

#include "ETComparisonTestSupport.h"
#include "ETValueTestSupport.h"

#include "SQLEngine/DSIExt/DSIExtBinaryBooleanFunctor.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <memory>
#include <string>
#include <vector>

// Helpers for predicate tests: readable truth values, a data source's equality functor that
// counts its calls, and a collator's outstanding references.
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

// A collator's references beyond those the test holds at the start.
class CollatorReferences
{
public:
    explicit CollatorReferences(const CountingCollator* collator)
        : m_collator(collator), m_baseline(collator->GetRefCount())
    {
    }
    int Outstanding() const { return m_collator->GetRefCount() - m_baseline; }

private:
    const CountingCollator* m_collator;
    int m_baseline;
};

} // namespace ETTestSupport
