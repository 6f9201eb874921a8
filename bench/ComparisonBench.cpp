// Comparison nodes of the execution tree over the value types and encodings that ETComparisonBench
// (integers, doubles, timestamps, UTF-8 text) leaves out: exact numerics, intervals, and character
// values in UTF-16LE, UTF-32LE and a converting code page under the byte and the locale collator.
// ns per Evaluate and heap allocations per Evaluate (counter "allocs"), each beside a baseline in
// the same run: for typed comparisons the two operand retrievals and a plain compare of the held
// values, for character comparisons the two retrievals and one byte-order compare of the
// untrimmed values.
#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <sqlext.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;

namespace
{
constexpr const char* BENCH_PLACE = "ComparisonBench";

// Each instance is tested by itself, so one that is already installed is kept and only the absent
// ones are added.
void EnsureSingletons()
{
    if (nullptr == SingletonWrapperT<SqlDataTypeUtilities>::s_instance)
    {
        SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
    }
    if (nullptr == SingletonWrapperT<SqlDataFactory>::s_instance)
    {
        SingletonWrapperT<SqlDataFactory>::SetInstance(new SqlDataFactory());
    }
    if (nullptr == SingletonWrapperT<SqlTypeMetadataFactory>::s_instance)
    {
        SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
    }
}

// Measures by scope: the constructor notes the allocation total and the destructor reports the
// growth, which the library divides by the iterations. It must be declared after the setup and
// directly before the loop, or the setup's allocations count too. Being declared last, it is also
// destroyed first, before the operands and nodes are released.
class AllocationCount
{
public:
    explicit AllocationCount(benchmark::State& state) : m_state(state), m_start(Orvex::Bench::HeapAllocations()) {}
    ~AllocationCount()
    {
        m_state.counters["allocs"] = benchmark::Counter(static_cast<double>(Orvex::Bench::HeapAllocations() - m_start),
                                                        benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    long long m_start;
};

// A column-like operand: copies the same bytes into the caller's holder at every retrieval.
class BytesValue : public ETValueExpr
{
public:
    explicit BytesValue(std::string bytes) : m_bytes(std::move(bytes)) {}

    void AcceptVisitor(ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    // Presents itself as a column reference although its bytes never change, so the comparison is
    // built for operands that are read anew for each row.
    ETNodeType GetNodeType() const override { return ET_NT_COLUMN_REF; }
    unsigned int GetChildCount() const override { return 0; }
    // There are no children, so every index is invalid.
    ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG(BENCH_PLACE); }
    orvex_wstring GetLogString() const override { return orvex_wstring("BytesValue"); }
    void Close() override {}
    bool IsOpen() override { return true; }
    void Reset() override {}
    void Open() override {}
    // The buffer is asked for after the length is set, so the copy goes to the buffer that belongs
    // to the new length. The value is never null, and the same bytes are copied at each call,
    // which gives node and baseline equal retrieval work.
    bool RetrieveData(ETDataRequest& request) override
    {
        SqlData* data = request.GetSqlData();
        data->SetNull(false);
        data->SetLength(static_cast<unsigned int>(m_bytes.size()));
        std::memcpy(data->GetBuffer(), m_bytes.data(), m_bytes.size());
        return false;
    }

private:
    std::string m_bytes;
};

// Takes the object's memory as it stands. This suits only types that hold their whole value in
// themselves; one that points to outside storage would yield the pointer and not the value.
template <typename T>
std::string BytesOf(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

std::unique_ptr<SqlTypeMetadata> MakeType(short sqlType, EncodingType encoding = ENC_UTF_8)
{
    // Must come first, because the next statement goes through the factory's s_instance, which may
    // still be null.
    EnsureSingletons();
    std::unique_ptr<SqlTypeMetadata> type(
        SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(sqlType, false, TDW_BUFFER_OWNED));
    type->SetEncoding(encoding);
    return type;
}

// The comparison node's Evaluate over two operands.
void Node(benchmark::State& state, short sqlType, EncodingType encoding, bool locale, const std::string& left,
    const std::string& right)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(sqlType, encoding);
    Orvex::DSI::DSIColumnMetadata column;
    // Kind 1 selects the locale collator and 0 the byte collator.
    column.m_collatingSequence.m_collatorKind = locale ? 1 : 0;
    // Both factories are handed over by address, so they are declared before the node and outlive
    // it.
    DSIExtFunctorFactory functors;
    DSIExtCollatorFactory collators;
    std::unique_ptr<ETBooleanExpr> node(ETComparisonFactory::MakeNewComparison(SE_COMP_LESS_THAN_OR_EQUAL, type.get(),
        column, SharedPtr<ETValueExpr>(new BytesValue(left)), SharedPtr<ETValueExpr>(new BytesValue(right)), &functors,
        &collators, false));
    // The node is opened once, outside the count and the timing, so that only Evaluate is
    // measured.
    node->Open();
    AllocationCount count(state);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(node->Evaluate());
    }
}

// The operands' retrievals into two holders and Compare on what they hold.
template <typename Compare>
void Baseline(benchmark::State& state, short sqlType, EncodingType encoding, const std::string& left,
    const std::string& right, Compare compare)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(sqlType, encoding);
    // Each operand has a request of its own, since with a shared holder the right value would
    // overwrite the left one before the compare.
    ETDataRequest leftRequest(type.get(), true);
    ETDataRequest rightRequest(type.get(), true);
    SharedPtr<ETValueExpr> leftValue(new BytesValue(left));
    SharedPtr<ETValueExpr> rightValue(new BytesValue(right));
    AllocationCount count(state);
    for (auto _ : state)
    {
        leftValue->RetrieveData(leftRequest);
        rightValue->RetrieveData(rightRequest);
        // The compare receives the held data and not the original operands, so it pays for reading
        // from the holders as the node does.
        benchmark::DoNotOptimize(compare(*leftRequest.GetSqlData(), *rightRequest.GetSqlData()));
    }
}

// The encoding and the collator choice only fill parameters that matter for character types. T
// must be the type in which a holder of sqlType keeps its value, as BytesValue copies the raw
// bytes into it.
template <typename T>
void Typed(benchmark::State& state, short sqlType, T left, T right)
{
    Node(state, sqlType, ENC_UTF_8, false, BytesOf(left), BytesOf(right));
}

template <typename T>
void TypedBaseline(benchmark::State& state, short sqlType, T left, T right)
{
    // The lambda reads each holder's buffer as a T and applies <=, the operator for which Node
    // builds its comparison. A change to one needs the same change to the other.
    Baseline(state, sqlType, ENC_UTF_8, BytesOf(left), BytesOf(right), [](SqlData& l, SqlData& r) {
        return *static_cast<const T*>(l.GetBuffer()) <= *static_cast<const T*>(r.GetBuffer());
    });
}

// The two values differ only in the last digit, so the leading digits cannot settle the
// comparison.
const TDWExactNumericType DECIMAL_LEFT("12345.678", true);
const TDWExactNumericType DECIMAL_RIGHT("12345.679", true);

BENCHMARK_CAPTURE(TypedBaseline, Decimal, SQL_DECIMAL, DECIMAL_LEFT, DECIMAL_RIGHT);
BENCHMARK_CAPTURE(Typed, Decimal, SQL_DECIMAL, DECIMAL_LEFT, DECIMAL_RIGHT);
// Both intervals hold 5 and differ only in the flag, so the number alone does not tell them apart.
// Typed runs on the same pair, which keeps its result comparable.
BENCHMARK_CAPTURE(TypedBaseline, IntervalDay, SQL_INTERVAL_DAY, TDWSingleFieldInterval(5, true),
    TDWSingleFieldInterval(5, false));
BENCHMARK_CAPTURE(Typed, IntervalDay, SQL_INTERVAL_DAY, TDWSingleFieldInterval(5, true),
    TDWSingleFieldInterval(5, false));

// Text of `characters` letters followed by three blanks, in UTF-16LE, UTF-32LE or IBM037.
std::string Text(EncodingType encoding, int characters)
{
    // In this EBCDIC code page 0x81 is the letter a and 0x40 the blank. Each character takes one
    // byte, so 8 letters make 11 bytes.
    if (ENC_IBM037 == encoding)
    {
        return std::string(static_cast<std::size_t>(characters), '\x81') + std::string(3, '\x40');
    }
    // Little-endian units put the low byte first, so an ASCII character is followed by one zero
    // byte in UTF-16 and by three in UTF-32. The letter a becomes 61 00 or 61 00 00 00, and 8
    // letters with their blanks make 22 or 44 bytes.
    const std::size_t unitPadding = (ENC_UTF_16LE == encoding) ? 1 : 3;
    std::string out;
    for (char c : std::string(static_cast<std::size_t>(characters), 'a') + "   ")
    {
        out += c;
        // The form with a count is needed to store zero bytes, as a C string would end at the
        // first one.
        out.append(unitPadding, '\0');
    }
    return out;
}

// The two Unicode encodings need the wide character type; the code page goes into the narrow one.
short TypeOf(EncodingType encoding)
{
    return ((ENC_UTF_16LE == encoding) || (ENC_UTF_32LE == encoding)) ? SQL_WVARCHAR : SQL_VARCHAR;
}

// Both sides hold equal text, so no early difference can end the comparison and its cost grows
// with the length. The three trailing blanks give a comparison that trims them something to do.
void Character(benchmark::State& state, EncodingType encoding, bool locale)
{
    const int characters = static_cast<int>(state.range(0));
    Node(state, TypeOf(encoding), encoding, locale, Text(encoding, characters), Text(encoding, characters));
}

void CharacterBaseline(benchmark::State& state, EncodingType encoding)
{
    const int characters = static_cast<int>(state.range(0));
    Baseline(state, TypeOf(encoding), encoding, Text(encoding, characters), Text(encoding, characters),
        [](SqlData& l, SqlData& r) {
            // Lengths are in bytes and the blanks are included, so 1,000 letters in UTF-16LE
            // compare as 2,006 bytes. No conversion or trimming takes place, which leaves the cost
            // of those steps visible in the node's figures.
            return DSIExtCollator::CompareBytes(static_cast<const unsigned char*>(l.GetBuffer()), l.GetLength(),
                static_cast<const unsigned char*>(r.GetBuffer()), r.GetLength());
        });
}

// Each encoding runs as baseline, byte collator and locale collator. The short text of 8 letters
// shows mainly the fixed cost of a call, the one of 1,000 the cost per character.
BENCHMARK_CAPTURE(CharacterBaseline, Utf16Le, ENC_UTF_16LE)->Arg(8)->Arg(1000);
BENCHMARK_CAPTURE(Character, Utf16LeBytes, ENC_UTF_16LE, false)->Arg(8)->Arg(1000);
BENCHMARK_CAPTURE(Character, Utf16LeLocale, ENC_UTF_16LE, true)->Arg(8)->Arg(1000);
BENCHMARK_CAPTURE(CharacterBaseline, Utf32Le, ENC_UTF_32LE)->Arg(8)->Arg(1000);
BENCHMARK_CAPTURE(Character, Utf32LeBytes, ENC_UTF_32LE, false)->Arg(8)->Arg(1000);
BENCHMARK_CAPTURE(Character, Utf32LeLocale, ENC_UTF_32LE, true)->Arg(8)->Arg(1000);
BENCHMARK_CAPTURE(CharacterBaseline, Ibm037, ENC_IBM037)->Arg(8)->Arg(1000);
BENCHMARK_CAPTURE(Character, Ibm037Bytes, ENC_IBM037, false)->Arg(8)->Arg(1000);
BENCHMARK_CAPTURE(Character, Ibm037Locale, ENC_IBM037, true)->Arg(8)->Arg(1000);

} // namespace
