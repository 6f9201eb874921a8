/*
 * Measures in bytes per second how fast UTF-8 is decoded into orvex_wstring and how fast an
 * orvex_wstring is written out as SQLWCHAR text. Both benchmarks take their input from the same
 * generator of mixed one-, two- and three-byte characters, sized by range(0). Input and output
 * storage are prepared before the timed loop and belong to one thread, while the converter is
 * shared by all threads of a run.
 */
#include "Support/ODBCStringConverter.h"
#include "Support/WideStringConverter.h"
#include "Support/orvex_wstring.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Orvex::Support;

namespace {

WideStringConverter& Converter()
{
    static WideStringConverter s_converter;
    return s_converter;
}

std::string Utf8Text(std::size_t bytes)
{
    const std::string sample = "Gr\xC3\xBC\xC3\x9F" "e, \xE6\x97\xA5\xE6\x9C\xAC abc ";
    std::string text;
    while (text.size() < bytes)
    {
        text += sample;
    }
    text.resize(bytes);
    // Cut back to a whole character.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
    {
        text.pop_back();
    }
    // The lead byte goes too, so a multi-byte character at the end is dropped even when it is
    // complete: a cut at 4 bytes leaves "Gr". A cut at 8 bytes ends on the comma and removes
    // nothing.
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0)
    {
        text.pop_back();
    }
    return text;
}

void Utf8ToUtf16(benchmark::State& state)
{
    const std::string text = Utf8Text(static_cast<std::size_t>(state.range(0)));
    WideStringConverter& converter = Converter();
    orvex_wstring out;
    for (auto _ : state)
    {
        converter.ConvertToWString(
            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), ENC_UTF_8, out);
        benchmark::DoNotOptimize(out.GetConstBuffer());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

ODBCStringConverter& OdbcConverter()
{
    // The static initializer runs once even when eight threads arrive together, and sets the
    // encoding before the converter is constructed.
    static ODBCStringConverter* s_converter = [] {
        orvex_wstring::SetDriverManagerEncoding(ENC_UTF_16LE);
        return new ODBCStringConverter();
    }();
    return *s_converter;
}

void WideOutput(benchmark::State& state)
{
    const std::string utf8 = Utf8Text(static_cast<std::size_t>(state.range(0)));
    const orvex_wstring text(
        reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()), ENC_UTF_8);
    ODBCStringConverter& converter = OdbcConverter();
    // Two bytes beyond the text leave room for one UTF-16 terminator.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(text.GetLengthInBytes()) + 2);
    for (auto _ : state)
    {
        bool truncated = false;
        benchmark::DoNotOptimize(converter.ConvertWStringToSQLWCHARString(
            text, buffer.data(), static_cast<int>(buffer.size()), true, truncated));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.GetLengthInBytes());
}

} // namespace

BENCHMARK(Utf8ToUtf16)->Arg(8)->Arg(256)->Arg(64 * 1024)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(WideOutput)->Arg(8)->Arg(256)->Threads(1)->Threads(8)->UseRealTime();
