#pragma once

#include "ETValueTestSupport.h"

#include "SQLEngine/DSIExt/DSIExtBinaryBooleanFunctor.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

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

} // namespace ETTestSupport
