// Hot paths of the typed data model: choosing a converter, recycling C data
// holders and reusing an owned buffer across rows.
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlCDataPool.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"

#include <benchmark/benchmark.h>

#include <memory>

#include <sqlext.h>

namespace {

using namespace Orvex::Support;

// The check on the first singleton stands for all three, so they must be installed together. Later
// calls do nothing, which lets each benchmark call this itself and run alone or in any order.
void InstallSingletons()
{
    if (nullptr == SingletonWrapperT<SqlDataTypeUtilities>::s_instance)
    {
        SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
        SingletonWrapperT<SqlCDataTypeUtilities>::SetInstance(new SqlCDataTypeUtilities());
        SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
    }
}

// Converts nothing; it gives the lookup a result that is cheap to create.
class NullConverter : public ISqlToCConverter
{
public:
    ConversionResult* Convert(SqlData&, SqlCData&) override { return nullptr; }
};

AutoPtr<ISqlToCConverter> BuildNull(const SqlTypeMetadata&, const SqlCTypeMetadata&)
{
    return AutoPtr<ISqlToCConverter>(new NullConverter());
}

// Fills a single cell of the conversion table, VARCHAR to C char, the pair that the lookup
// benchmark asks for.
class OneCellFactory : public SqlConverterFactory
{
public:
    OneCellFactory() { m_sqlToCTable[TDW_SQL_VARCHAR][TDW_SQL_C_CHAR] = BuildNull; }
};

void BM_SqlToCConverterLookup(benchmark::State& state)
{
    InstallSingletons();
    std::unique_ptr<SqlTypeMetadata> metadata(
        SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_VARCHAR, false, TDW_BUFFER_OWNED));
    SqlVarLengthOwnedType source(metadata.get());
    // In ODBC the default C type for SQL_VARCHAR is SQL_C_CHAR, which is the cell OneCellFactory
    // fills.
    SqlCData target(SQL_C_DEFAULT);
    OneCellFactory factory;
    for (auto _ : state)
    {
        // The returned converter is a temporary and is destroyed at the end of this statement, so
        // its creation and release are timed along with the lookup.
        benchmark::DoNotOptimize(factory.CreateNewSqlToCConverter(source, target, nullptr).Get());
    }
}
BENCHMARK(BM_SqlToCConverterLookup);

void BM_CDataPoolGetRelease(benchmark::State& state)
{
    InstallSingletons();
    SqlCDataPool pool;
    for (auto _ : state)
    {
        AutoPtr<SqlCData> data = pool.Get(SQL_C_SLONG);
        benchmark::DoNotOptimize(data.Get());
        // Handing the holder back each time means that no more than one is out of the pool at
        // once.
        pool.Release(data);
    }
}
BENCHMARK(BM_CDataPoolGetRelease);

// Rows of varying length through one holder: only longer values allocate.
void BM_OwnedBufferReuse(benchmark::State& state)
{
    InstallSingletons();
    std::unique_ptr<SqlTypeMetadata> metadata(
        SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_VARCHAR, false, TDW_BUFFER_OWNED));
    metadata->SetLengthOrIntervalPrecision(4096);
    SqlVarLengthOwnedType holder(metadata.get());
    unsigned int length = 1;
    for (auto _ : state)
    {
        // Produces a repeatable spread of lengths without a random generator: 1 leads to 20, 153,
        // 1084, 3505, 4068 and 3913. The modulus keeps them between 0 and 4095, below the column
        // length of 4096 set above.
        length = (length * 7 + 13) % 4096;
        holder.SetLength(length);
        benchmark::DoNotOptimize(holder.GetBuffer());
    }
}
BENCHMARK(BM_OwnedBufferReuse);

} // namespace
