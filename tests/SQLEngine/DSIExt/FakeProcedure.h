/*
 * Supplies a procedure for tests that need parameter metadata and results under their own control.
 * A test describes each parameter with a ParameterDef; the constructor turns the list into the
 * metadata that GetParameters hands out, while ProvideResults returns the result object the test
 * passed in. Execute leaves its values untouched.
 */
#pragma once

#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <sql.h>

#include <string>
#include <vector>

namespace DSIExtTest {

using Orvex::DSI::DSIParameterType;
using Orvex::SQLEngine::DSIExtParameterMetadata;
using Orvex::SQLEngine::DSIExtParameterValue;
using Orvex::SQLEngine::DSIExtProcedure;

struct ParameterDef
{
    std::uint16_t m_number;
    DSIParameterType m_type = Orvex::DSI::DSI_PARAM_INPUT;
    bool m_hasDefault = false;
    short m_sqlType = SQL_INTEGER;
};

// A procedure with a given parameter list and, optionally, results of its own (not owned).
class FakeProcedure : public DSIExtProcedure
{
public:
    FakeProcedure(const std::vector<ParameterDef>& parameters, Orvex::DSI::IResults* results = nullptr,
        bool hasList = true, bool* deleted = nullptr)
        : DSIExtProcedure(Orvex::Support::orvex_wstring(L"k"), Orvex::Support::orvex_wstring(L"s"),
              Orvex::Support::orvex_wstring(L"proc")),
          m_hasList(hasList), m_results(results), m_deleted(deleted)
    {
        Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
        for (const ParameterDef& def : parameters)
        {
            m_parameters.emplace_back(def.m_number, def.m_type, def.m_sqlType, false, def.m_hasDefault);
        }
    }

    // The flag is written during destruction, so it must outlive the procedure; a null pointer
    // means that no one is watching.
    ~FakeProcedure() override
    {
        if (m_deleted)
        {
            *m_deleted = true;
        }
    }

    void Execute(std::vector<DSIExtParameterValue>&) override {}
    // Null stands for a missing list, which differs from a pointer to an empty vector, the answer
    // for a procedure without parameters.
    std::vector<DSIExtParameterMetadata>* GetParameters() override { return m_hasList ? &m_parameters : nullptr; }

    std::vector<DSIExtParameterMetadata> m_parameters;

protected:
    Orvex::DSI::IResults* ProvideResults() override { return m_results; }

private:
    bool m_hasList;
    Orvex::DSI::IResults* m_results;
    bool* m_deleted;
};

} // namespace DSIExtTest
