// The scalar conversion kernels, ns per Convert beside the standard or ICU
// routine doing the same work in the same run, and heap allocations per
// Convert (counter "allocs").
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentFixedLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <sqlext.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

using namespace Orvex::Support;

namespace
{
// Times scalar converters that move one value from a SQL holder into an application buffer, next
// to baselines that run over similar inputs. The value and text generators use fixed seeds, so a
// converter and its baseline work on identical data. Each converter benchmark installs the
// singletons, fills or creates its source, points the target at a local buffer and only then
// constructs an AllocationCount, so that setup stays out of both the timing and the count. Inside
// the loops, DoNotOptimize keeps the compiler from dropping results nobody reads.
void EnsureSingletons()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, so an instance that is already installed is kept rather than replaced.
    if (nullptr == SingletonWrapperT<SqlCDataTypeUtilities>::s_instance)
    {
        SingletonWrapperT<SqlCDataTypeUtilities>::SetInstance(new SqlCDataTypeUtilities());
    }
    if (nullptr == SingletonWrapperT<SqlTypeMetadataFactory>::s_instance)
    {
        SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
    }
}

// Reports the heap allocations made inside the timed loop per iteration.
class AllocationCount
{
public:
    // Takes the starting count on construction, so this object has to be declared after the
    // holders and buffers and directly before the loop.
    explicit AllocationCount(benchmark::State& state) : m_state(state), m_start(Orvex::Bench::HeapAllocations()) {}
    ~AllocationCount()
    {
        // Runs before the locals declared earlier are destroyed. kAvgIterations divides by the
        // iteration count: 500 allocations over 1000 iterations are reported as 0.5.
        m_state.counters["allocs"] = benchmark::Counter(static_cast<double>(Orvex::Bench::HeapAllocations() - m_start),
                                                        benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    long long m_start;
};

// T and cType must describe the same layout, because a single T serves as the whole destination
// buffer and no length is given to the target.
template <typename T> void FixedToApplication(benchmark::State& state, short cType, T value)
{
    EnsureSingletons();
    IdentFixedLenCvt<T> converter;
    SqlFixedLengthType<T> source(nullptr);
    std::memcpy(source.GetBuffer(), &value, sizeof(T));
    SqlCData target(cType);
    T out;
    target.SetDataBuffer(&out);
    AllocationCount count(state);
    for (auto _ : state)
    {
        ConversionResult* result = converter.Convert(source, target);
        benchmark::DoNotOptimize(result);
        // The converter reaches out only through the pointer given to SetDataBuffer, so the
        // variable itself is marked as used as well as the returned result.
        benchmark::DoNotOptimize(out);
    }
}

void IntegerToSlong(benchmark::State& state)
{
    FixedToApplication<SQLINTEGER>(state, SQL_C_SLONG, 123456);
}

void BigintToSbigint(benchmark::State& state)
{
    // The value needs more than 32 bits, so a conversion that went through a 32-bit integer would
    // not preserve it.
    FixedToApplication<SQLBIGINT>(state, SQL_C_SBIGINT, 1234567890123LL);
}

void DoubleToDouble(benchmark::State& state)
{
    FixedToApplication<double>(state, SQL_C_DOUBLE, 3.25);
}

// The floor for a fixed-size conversion: one store through memory.
void StoreBaseline(benchmark::State& state)
{
    long long value = 1234567890123LL;
    long long out;
    for (auto _ : state)
    {
        // Makes the compiler assume that value may have changed, so the load and store cannot be
        // folded into a constant or moved out of the loop.
        benchmark::DoNotOptimize(value);
        std::memcpy(&out, &value, sizeof(out));
        benchmark::DoNotOptimize(out);
    }
}

std::vector<long long> Integers()
{
    // The fixed seed gives the same list on each call, which is what lets separate benchmarks call
    // this function and still compare like with like.
    std::mt19937_64 engine(1);
    std::vector<long long> values;
    for (int i = 0; i < 1024; ++i)
    {
        // Shifts by 0 to 59 bits to mix short and long numbers of both signs. A shift of 59 leaves
        // only -16 to 15, while a shift of 0 keeps the full 64-bit range.
        values.push_back(static_cast<long long>(engine()) >> (engine() % 60));
    }
    return values;
}

std::vector<double> Doubles()
{
    std::mt19937_64 engine(2);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::vector<double> values;
    for (int i = 0; i < 1024; ++i)
    {
        // The exponent runs from -20 to 19, so magnitudes stay below 1e20 and the texts include
        // both plain and scientific notation.
        values.push_back(mantissa(engine) * std::pow(10.0, static_cast<int>(engine() % 40) - 20));
    }
    return values;
}

// A number into a 32-byte SQL_C_CHAR buffer, one of 1024 values a call.
template <typename T, typename Converter>
void NumberToChar(benchmark::State& state, const std::vector<T>& values)
{
    EnsureSingletons();
    Converter converter;
    SqlFixedLengthType<T> source(nullptr);
    SqlCData target(SQL_C_CHAR);
    char buffer[32];
    target.SetDataBuffer(buffer);
    // Tells the converter how much room the buffer has; SetDataBuffer passes only an address.
    target.GetMetadata().SetOctetLength(sizeof(buffer));
    // Grows without a reset: masking with 1023 turns 1024 back into 0. This works because the list
    // length is a power of two, and values must hold all 1024 entries.
    std::size_t i = 0;
    AllocationCount count(state);
    for (auto _ : state)
    {
        *static_cast<T*>(source.GetBuffer()) = values[i++ & 1023];
        benchmark::DoNotOptimize(converter.Convert(source, target));
        benchmark::DoNotOptimize(buffer);
    }
}

void IntegerToChar(benchmark::State& state)
{
    NumberToChar<long long, NumToCharCvt<long long>>(state, Integers());
}

void IntegerToCharsBaseline(benchmark::State& state)
{
    const std::vector<long long> values = Integers();
    // The longest 64-bit text, -9223372036854775808, has 20 characters. The range given to
    // to_chars stops one byte early because to_chars writes no terminator and the loop adds its
    // own.
    char buffer[32];
    std::size_t i = 0;
    for (auto _ : state)
    {
        *std::to_chars(buffer, buffer + sizeof(buffer) - 1, values[i++ & 1023]).ptr = '\0';
        benchmark::DoNotOptimize(buffer);
    }
}

void DoubleToChar(benchmark::State& state)
{
    NumberToChar<double, ApproxNumToCharCvt<double>>(state, Doubles());
}

void DoubleToCharsBaseline(benchmark::State& state)
{
    const std::vector<double> values = Doubles();
    // Fifteen significant digits fit easily: -1.23456789012345e-20 takes 21 characters plus the
    // terminator.
    char buffer[32];
    std::size_t i = 0;
    for (auto _ : state)
    {
        *std::to_chars(buffer, buffer + sizeof(buffer) - 1, values[i++ & 1023], std::chars_format::general,
                       15)
             .ptr = '\0';
        benchmark::DoNotOptimize(buffer);
    }
}

std::vector<std::string> Texts(bool doubles)
{
    std::vector<std::string> texts;
    char buffer[32];
    if (doubles)
    {
        for (const double v : Doubles())
        {
            // Builds each string from a start and an end pointer, since to_chars leaves the text
            // unterminated.
            texts.emplace_back(buffer,
                               std::to_chars(buffer, buffer + 32, v, std::chars_format::general, 15).ptr);
        }
    }
    else
    {
        for (const long long v : Integers())
        {
            texts.push_back(std::to_string(v));
        }
    }
    return texts;
}

// The texts in SQL character holders, which both the converters and the
// standard reader read, so that both see the same memory.
class TextHolders
{
public:
    // The singletons must be installed before construction, because the initializer list already
    // dereferences the metadata factory.
    explicit TextHolders(bool doubles)
        : m_metadata(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
              SQL_VARCHAR, false, TDW_BUFFER_OWNED))
    {
        for (const std::string& text : Texts(doubles))
        {
            m_holders.emplace_back(new SqlVarLengthOwnedType(m_metadata.get()));
            // The length is set before the buffer is requested, so the copy goes to the buffer
            // that belongs to that length. No terminator is copied; readers must use the length.
            m_holders.back()->SetLength(static_cast<unsigned int>(text.size()));
            std::memcpy(m_holders.back()->GetBuffer(), text.data(), text.size());
        }
    }

    // Wraps the index, so callers can pass a counter that keeps growing. It relies on Texts
    // returning exactly 1024 entries.
    SqlVarLengthOwnedType& operator[](std::size_t i) { return *m_holders[i & 1023]; }

private:
    // Declared before the holders, so it is created first and destroyed last; every holder is
    // constructed from this one pointer.
    std::unique_ptr<SqlTypeMetadata> m_metadata;
    std::vector<std::unique_ptr<SqlVarLengthOwnedType>> m_holders;
};

// The flag doubles has to agree with T and Converter: it selects the texts, and nothing here
// checks that they match.
template <typename T, typename Converter> void TextToNumber(benchmark::State& state, bool doubles)
{
    EnsureSingletons();
    TextHolders sources(doubles);
    Converter converter;
    SqlCData target(SQL_C_BINARY);
    T out;
    target.SetDataBuffer(&out);
    std::size_t i = 0;
    AllocationCount count(state);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(converter.Convert(sources[i++], target));
        benchmark::DoNotOptimize(out);
    }
}

void TextToInteger(benchmark::State& state)
{
    TextToNumber<long long, CharToNumCvt<long long>>(state, false);
}

void TextToDouble(benchmark::State& state)
{
    TextToNumber<double, CharToApproxNumCvt<double>>(state, true);
}

template <typename T> void FromCharsBaseline(benchmark::State& state, bool doubles)
{
    // Needed even without a converter, because TextHolders creates its metadata through the
    // factory singleton.
    EnsureSingletons();
    TextHolders sources(doubles);
    std::size_t i = 0;
    T out;
    for (auto _ : state)
    {
        SqlVarLengthOwnedType& source = sources[i++];
        const char* text = static_cast<const char*>(source.GetBuffer());
        // The end comes from the stored length, as the text has no terminator. Fetching the buffer
        // and the length is part of the timed work.
        std::from_chars(text, text + source.GetLength(), out);
        benchmark::DoNotOptimize(out);
    }
}

void IntegerFromCharsBaseline(benchmark::State& state)
{
    FromCharsBaseline<long long>(state, false);
}

void DoubleFromCharsBaseline(benchmark::State& state)
{
    FromCharsBaseline<double>(state, true);
}

// Mostly ASCII with some two-, three- and four-byte characters.
std::string Utf8Text(std::size_t size)
{
    const char* fragments[] = {"select ", "caf\xC3\xA9 ", "12\xE2\x82\xAC ", "\xF0\x9F\x98\x80", "text "};
    std::string text;
    std::mt19937 engine(3);
    while (text.size() < size)
    {
        text += fragments[engine() % 5];
    }
    // Continuation bytes have the form 10xxxxxx, so the cut moves back until it lands on the start
    // of a character. If a three-byte character occupies bytes 8 to 10 and size is 10, size drops
    // to 8. When the text is exactly size long, text[size] is the null character and the loop
    // stops at once.
    while (0x80 == (static_cast<unsigned char>(text[size]) & 0xC0))
    {
        --size;
    }
    text.resize(size);
    return text;
}

void VarcharToWChar(benchmark::State& state)
{
    EnsureSingletons();
    const std::string text = Utf8Text(static_cast<std::size_t>(state.range(0)));
    std::unique_ptr<SqlTypeMetadata> metadata(
        SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(SQL_VARCHAR, false,
                                                                                        TDW_BUFFER_OWNED));
    // Set before the holder is constructed from this metadata.
    metadata->SetEncoding(ENC_UTF_8);
    SqlVarLengthOwnedType source(metadata.get());
    source.SetLength(static_cast<unsigned int>(text.size()));
    std::memcpy(source.GetBuffer(), text.data(), text.size());
    CharToCharCvt<unsigned char*> converter;
    SqlCData target(SQL_C_WCHAR);
    target.GetMetadata().SetEncoding(ENC_UTF_16LE);
    // A UTF-8 byte never yields more than one two-byte UTF-16 unit, so twice the length plus a
    // two-byte terminator is enough: 10 ASCII bytes need 22. Four-byte characters become two units
    // and take no more room than before.
    std::vector<unsigned char> buffer(2 * text.size() + 2);
    target.SetDataBuffer(buffer.data());
    target.GetMetadata().SetOctetLength(buffer.size());
    AllocationCount count(state);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(converter.Convert(source, target));
        benchmark::DoNotOptimize(buffer.data());
    }
    // Counts UTF-8 source bytes, as the ICU baseline does, so the two throughput figures are
    // directly comparable.
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}

void Utf8ToUtf16IcuBaseline(benchmark::State& state)
{
    const std::string text = Utf8Text(static_cast<std::size_t>(state.range(0)));
    std::vector<UChar> buffer(text.size() + 1);
    for (auto _ : state)
    {
        // Reset on each pass, because ICU functions return without working when the status they
        // receive already holds a failure.
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        u_strFromUTF8(buffer.data(), static_cast<int32_t>(buffer.size()), &length, text.data(),
                      static_cast<int32_t>(text.size()), &status);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
} // namespace

BENCHMARK(StoreBaseline);
BENCHMARK(IntegerToSlong);
BENCHMARK(BigintToSbigint);
BENCHMARK(DoubleToDouble);
BENCHMARK(IntegerToCharsBaseline);
BENCHMARK(IntegerToChar);
BENCHMARK(DoubleToCharsBaseline);
BENCHMARK(DoubleToChar);
BENCHMARK(IntegerFromCharsBaseline);
BENCHMARK(TextToInteger);
BENCHMARK(DoubleFromCharsBaseline);
BENCHMARK(TextToDouble);
// The argument is the requested UTF-8 length in bytes; the text may come out up to three bytes
// shorter.
BENCHMARK(Utf8ToUtf16IcuBaseline)->Arg(10)->Arg(1024)->Arg(65536);
BENCHMARK(VarcharToWChar)->Arg(10)->Arg(1024)->Arg(65536);
