/*
 * Runs string operations again and again while one chosen ICU allocation fails, moving that
 * failure one request further each round until a round ends with no failure. A global gate behind
 * ICU's memory functions counts requests while it is armed, and a table of named operations
 * supplies the work, run with and without a process-wide converter. The memory functions must be
 * in place before the first measured run, and the gate is disarmed before a result is checked.
 */
#include "Support/ErrorException.h"
#include "Support/WideStringConverter.h"
#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <unicode/uclean.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <tuple>

using Orvex::Support::ENC_LATIN1;
using Orvex::Support::ENC_UTF_16LE;
using Orvex::Support::ENC_UTF_32LE;
using Orvex::Support::ENC_UTF_8;
using Orvex::Support::IWStringConverter;
using Orvex::Support::WideStringConverter;
using Orvex::Support::orvex_wstring;

namespace {

// ICU's allocations pass through to malloc; when armed, the one numbered
// failAt (counted from the arming) fails.
struct IcuAllocationGate
{
    bool armed = false;
    int count = 0;
    int failAt = 0;
    bool failed = false;

    bool ShouldFail()
    {
        // Requests made while disarmed are not counted, so ICU work outside the measured run does
        // not shift the numbering.
        if (!armed)
        {
            return false;
        }
        // The numbering starts at zero: with failAt 2, counts 0 and 1 pass and the third request
        // fails. The count then moves past failAt, so one request fails per arming.
        if (count++ == failAt)
        {
            failed = true;
            return true;
        }
        return false;
    }
};

IcuAllocationGate g_gate;

void* U_CALLCONV GateAlloc(const void*, size_t size)
{
    return g_gate.ShouldFail() ? nullptr : std::malloc(size);
}

void* U_CALLCONV GateRealloc(const void*, void* mem, size_t size)
{
    // A refused request leaves the old block untouched and still owned by ICU, as a failing
    // realloc does.
    return g_gate.ShouldFail() ? nullptr : std::realloc(mem, size);
}

void U_CALLCONV GateFree(const void*, void* mem)
{
    std::free(mem);
}

void InstallGateOnce()
{
    // The static runs the installation once per process; later cases reuse the stored outcome.
    static const bool installed = [] {
        UErrorCode status = U_ZERO_ERROR;
        u_setMemoryFunctions(nullptr, GateAlloc, GateRealloc, GateFree, &status);
        return U_SUCCESS(status);
    }();
    ASSERT_TRUE(installed);
}

// Long enough that no operation fits ICU's inline storage.
const std::string kText(200, 'a');

struct Operation
{
    const char* name;
    std::function<orvex_wstring()> run;
};

// Adding a zero byte is valid UTF-16LE for ASCII input only: 'a' becomes 0x61 0x00, so 200
// characters give 400 bytes.
std::string Utf16Bytes(const std::string& ascii)
{
    std::string bytes;
    for (char c : ascii)
    {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

std::string Utf32Bytes(const std::string& ascii)
{
    std::string bytes;
    for (char c : ascii)
    {
        bytes.append(1, c).append(3, '\0');
    }
    return bytes;
}

const Operation kOperations[] = {
    {"FromUtf8", [] { return orvex_wstring(reinterpret_cast<const unsigned char*>(kText.data()), 200, ENC_UTF_8); }},
    {"FromUtf16",
     [] {
         const std::string bytes = Utf16Bytes(kText);
         return orvex_wstring(reinterpret_cast<const unsigned char*>(bytes.data()), 400, ENC_UTF_16LE);
     }},
    {"FromUtf32",
     [] {
         const std::string bytes = Utf32Bytes(kText);
         return orvex_wstring(reinterpret_cast<const unsigned char*>(bytes.data()), 800, ENC_UTF_32LE);
     }},
    {"FromLatin1", [] { return orvex_wstring(reinterpret_cast<const unsigned char*>(kText.data()), 200, ENC_LATIN1); }},
    {"Copy",
     [] {
         const orvex_wstring source(kText);
         orvex_wstring copy(source);
         return copy;
     }},
    {"Append",
     [] {
         orvex_wstring text(kText);
         text += orvex_wstring(kText);
         return text;
     }},
    {"Replace",
     [] {
         orvex_wstring text(kText);
         text.Replace(orvex_wstring("a"), orvex_wstring("bb"));
         return text;
     }},
    {"ToUpper",
     [] {
         orvex_wstring text(kText);
         text.ToUpper();
         return text;
     }},
    {"PadTrailing",
     [] {
         orvex_wstring text("x");
         text.PadTrailing(500, L' ');
         return text;
     }},
    {"Substr", [] { return orvex_wstring(kText).Substr(10, 150); }},
    {"Repeat", [] { return orvex_wstring(kText).Repeat(5); }},
    {"Tokenize",
     [] {
         // The first comma is escaped, so the first token runs across it: 200 + 1 + 200 = 401
         // characters, without the backslash.
         const orvex_wstring text(kText + "\\," + kText + "," + kText);
         int pos = 0;
         return text.Tokenize(pos, orvex_wstring(","));
     }},
};

// The operation, and whether the process string converter is installed (the
// driver's case) or the string decodes by itself.
class OrvexWStringAllocationFailureTest : public ::testing::TestWithParam<std::tuple<Operation, bool>>
{
protected:
    void SetUp() override
    {
        // The converter is process-wide. Without the restore in TearDown, later tests would use a
        // pointer to this fixture's destroyed member.
        m_previous = orvex_wstring::GetStringConverter();
        orvex_wstring::SetStringConverter(std::get<1>(GetParam()) ? &m_converter : nullptr);
    }

    void TearDown() override { orvex_wstring::SetStringConverter(m_previous); }

    const Operation& Op() const { return std::get<0>(GetParam()); }

private:
    WideStringConverter m_converter;
    IWStringConverter* m_previous = nullptr;
};

// Every ICU allocation of each operation fails in turn: the operation either
// completes with the whole text or throws (bad_alloc, or the error of a
// converter that could not be opened), and nothing it leaves behind is broken.
TEST_P(OrvexWStringAllocationFailureTest, EachFailingAllocationThrowsBadAlloc)
{
    InstallGateOnce();
    const orvex_wstring expected = Op().run();
    const std::string expectedText = expected.GetAsAnsiString(ENC_UTF_8);

    for (int failAt = 0;; ++failAt)
    {
        // Resets count and failed too, so each round numbers its requests from zero.
        g_gate = IcuAllocationGate();
        g_gate.failAt = failAt;
        g_gate.armed = true;
        bool threw = false;
        orvex_wstring result;
        try
        {
            result = Op().run();
        }
        catch (const std::bad_alloc&)
        {
            threw = true;
        }
        catch (const Orvex::Support::ErrorException&)
        {
            // Opening a converter reports its own failure.
            threw = true;
        }
        // Read and disarm before checking: the conversions in the checks may allocate through ICU
        // and must not be made to fail.
        const bool failed = g_gate.failed;
        g_gate.armed = false;
        // No request reached number failAt, so each one has had its turn. An operation that makes
        // three requests fails in rounds 0, 1 and 2 and ends in round 3.
        if (!failed)
        {
            EXPECT_EQ(expectedText, result.GetAsAnsiString(ENC_UTF_8));
            break;
        }
        // A failure either surfaced or was absorbed into a whole result.
        if (!threw)
        {
            EXPECT_EQ(expectedText, result.GetAsAnsiString(ENC_UTF_8)) << "allocation " << failAt;
        }
        // Bounds the open loop: a failure still occurring in round 100 ends the test.
        ASSERT_LT(failAt, 100);
    }
}

// Twelve operations crossed with two converter settings give 24 cases, named like Copy_Direct and
// Copy_Converter.
INSTANTIATE_TEST_SUITE_P(Operations, OrvexWStringAllocationFailureTest,
    ::testing::Combine(::testing::ValuesIn(kOperations), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Operation, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Converter" : "_Direct");
    });

} // namespace
