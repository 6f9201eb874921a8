/*
 * Test listener that turns warnings into plain UTF-8 strings a test can compare. The two
 * PostWarning overloads that take a DiagState and a key end in one place, which appends to
 * m_warnings. The remaining post overloads, including the preformatted, SQLState and
 * ErrorException warnings, go to Unexpected, which fails the running test and stores nothing.
 */
#pragma once

#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::IntegrationTest {

// Keeps each warning as its key followed by its parameters; errors are not expected.
class WarningRecorder : public Support::IWarningListener
{
public:
    using orvex_wstring = Support::orvex_wstring;
    using DiagState = Support::DiagState;
    using SQLState = Support::SQLState;

    // One entry per recorded post, in arrival order with duplicates kept; nothing here clears it,
    // so a reused recorder keeps earlier entries.
    std::vector<std::vector<std::string>> m_warnings;

    std::string GetLocale() const override { return "en-US"; }
    // The argument is dropped, so GetLocale keeps answering en-US.
    void SetLocale(const std::string&) override {}

    void PostWarning(DiagState, std::int32_t, const orvex_wstring& in_key, const std::vector<orvex_wstring>& in_params,
        std::int64_t, std::int32_t) override
    {
        // Element 0 is the key, so key K with parameters a and b is stored as K, a, b. State,
        // component, row and column are not kept.
        std::vector<std::string> warning{ in_key.GetAsUTF8() };
        for (const orvex_wstring& param : in_params)
        {
            warning.push_back(param.GetAsUTF8());
        }
        m_warnings.push_back(warning);
    }
    void PostWarning(DiagState in_state, std::int32_t in_component, const orvex_wstring& in_key, std::int64_t in_row,
        std::int32_t in_column) override
    {
        // The empty braces become an empty parameter list, and in_state selects the DiagState
        // overload above, so the entry holds just the key.
        PostWarning(in_state, in_component, in_key, {}, in_row, in_column);
    }

    void PostError(DiagState, std::int32_t, const orvex_wstring&, const std::vector<orvex_wstring>&, std::int64_t,
        std::int32_t) override
    {
        Unexpected();
    }
    void PostError(DiagState, std::int32_t, const orvex_wstring&, std::int64_t, std::int32_t) override { Unexpected(); }
    void PostError(const SQLState&, std::int32_t, const orvex_wstring&, const std::vector<orvex_wstring>&, std::int64_t,
        std::int32_t) override
    {
        Unexpected();
    }
    void PostError(const SQLState&, std::int32_t, const orvex_wstring&, std::int64_t, std::int32_t) override
    {
        Unexpected();
    }
    void PostError(Support::ErrorException&) override { Unexpected(); }
    void PostPreformattedError(DiagState, std::int32_t, const orvex_wstring&, std::int64_t, std::int32_t) override
    {
        Unexpected();
    }
    void PostPreformattedError(const SQLState&, std::int32_t, const orvex_wstring&, std::int64_t, std::int32_t) override
    {
        Unexpected();
    }
    void PostPreformattedWarning(DiagState, std::int32_t, const orvex_wstring&, std::int64_t, std::int32_t) override
    {
        Unexpected();
    }
    void PostPreformattedWarning(const SQLState&, std::int32_t, const orvex_wstring&, std::int64_t,
        std::int32_t) override
    {
        Unexpected();
    }
    void PostWarning(const SQLState&, std::int32_t, const orvex_wstring&, std::int64_t, std::int32_t) override
    {
        Unexpected();
    }
    void PostWarning(const SQLState&, std::int32_t, const orvex_wstring&, const std::vector<orvex_wstring>&,
        std::int64_t, std::int32_t) override
    {
        Unexpected();
    }
    void PostWarning(Support::ErrorException&, DiagState) override { Unexpected(); }
    void PostWarning(Support::ErrorException&, const SQLState&) override { Unexpected(); }

private:
    // ADD_FAILURE is non-fatal: the test is marked failed, but control returns to the code that
    // posted.
    static void Unexpected() { ADD_FAILURE() << "unexpected post to the listener"; }
};

} // namespace Orvex::IntegrationTest
