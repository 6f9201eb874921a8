/*
 * Stands in for the driver's warning listener in conversion tests. Warnings posted with a state
 * and a plain message key are kept in posting order for the test to read afterwards, and the
 * remaining posting methods all lead to one helper that marks the test as failed.
 */
#pragma once

#include "Support/IWarningListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace Support {
namespace TypedDataTest {

// Records the warnings posted by state; any other post fails the test, since
// the code under test posts nothing else.
class RecordingWarningListener : public IWarningListener
{
public:
    // Holds the arguments of one post. The key is a copy, so it stays valid after the posting code
    // has returned.
    struct Warning
    {
        DiagState state;
        std::int32_t componentId;
        orvex_wstring key;
        std::int64_t row;
        std::int32_t column;
    };

    // Nothing here empties the list, so its size counts the posts since the listener was made.
    // Tests that index it should check the size first.
    std::vector<Warning> m_warnings;

    std::string GetLocale() const override { return "en-US"; }
    // The request is ignored and GetLocale keeps its fixed answer.
    void SetLocale(const std::string&) override {}

    // The only recording overload. The variant that also takes message parameters fails the test,
    // so a warning that gains parameters must be recorded there too.
    void PostWarning(DiagState state, std::int32_t componentId, const orvex_wstring& msgKey,
                     std::int64_t row, std::int32_t column) override
    {
        m_warnings.push_back({ state, componentId, msgKey, row, column });
    }

    // Conversion errors reach the tests as thrown exceptions, so an error that is posted instead
    // counts as a failure.
    void PostError(DiagState, std::int32_t, const orvex_wstring&, const std::vector<orvex_wstring>&,
                   std::int64_t, std::int32_t) override { Unexpected(); }
    void PostError(DiagState, std::int32_t, const orvex_wstring&, std::int64_t, std::int32_t) override
    {
        Unexpected();
    }
    void PostError(const SQLState&, std::int32_t, const orvex_wstring&,
                   const std::vector<orvex_wstring>&, std::int64_t, std::int32_t) override
    {
        Unexpected();
    }
    void PostError(const SQLState&, std::int32_t, const orvex_wstring&, std::int64_t,
                   std::int32_t) override { Unexpected(); }
    void PostError(ErrorException&) override { Unexpected(); }
    void PostPreformattedError(DiagState, std::int32_t, const orvex_wstring&, std::int64_t,
                               std::int32_t) override { Unexpected(); }
    void PostPreformattedError(const SQLState&, std::int32_t, const orvex_wstring&, std::int64_t,
                               std::int32_t) override { Unexpected(); }
    void PostPreformattedWarning(DiagState, std::int32_t, const orvex_wstring&, std::int64_t,
                                 std::int32_t) override { Unexpected(); }
    void PostPreformattedWarning(const SQLState&, std::int32_t, const orvex_wstring&, std::int64_t,
                                 std::int32_t) override { Unexpected(); }
    void PostWarning(const SQLState&, std::int32_t, const orvex_wstring&, std::int64_t,
                     std::int32_t) override { Unexpected(); }
    void PostWarning(DiagState, std::int32_t, const orvex_wstring&, const std::vector<orvex_wstring>&,
                     std::int64_t, std::int32_t) override { Unexpected(); }
    void PostWarning(const SQLState&, std::int32_t, const orvex_wstring&,
                     const std::vector<orvex_wstring>&, std::int64_t, std::int32_t) override
    {
        Unexpected();
    }
    void PostWarning(ErrorException&, DiagState) override { Unexpected(); }
    void PostWarning(ErrorException&, const SQLState&) override { Unexpected(); }

private:
    // ADD_FAILURE is non-fatal: the code under test carries on after the post and the test fails
    // at its end.
    static void Unexpected() { ADD_FAILURE() << "unexpected post to the listener"; }
};

} // namespace TypedDataTest
} // namespace Support
} // namespace Orvex
