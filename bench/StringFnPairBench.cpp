// The byte-string against the wide instances of the string functions, per row, on ASCII and on
// non-ASCII text held in UTF-8. Baseline: the byte-string instance of each function on ASCII.
// The wide instances decode and re-encode every row; the byte-string LENGTH, LTRIM and LOCATE
// work on the bytes as they are (the case mappings go through Unicode in both).
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLTrimFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLengthFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLocate2Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETUCaseFn.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <benchmark/benchmark.h>

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Orvex;

void EnsureFactories()
{
    using Support::SingletonWrapperT;
    if (nullptr == SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance)
    {
        SingletonWrapperT<Support::SqlDataTypeUtilities>::SetInstance(new Support::SqlDataTypeUtilities());
        SingletonWrapperT<Support::SqlDataFactory>::SetInstance(new Support::SqlDataFactory());
        SingletonWrapperT<Support::SqlTypeMetadataFactory>::SetInstance(new Support::SqlTypeMetadataFactory());
    }
}

// A value node that delivers the same bytes in every row.
class ConstantText : public SQLEngine::ETValueExpr
{
public:
    explicit ConstantText(std::string bytes) : m_bytes(std::move(bytes)) {}
    void AcceptVisitor(SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    SQLEngine::ETNodeType GetNodeType() const override { return SQLEngine::ET_NT_LITERAL; }
    unsigned int GetChildCount() const override { return 0; }
    SQLEngine::ETNode* GetChild(unsigned int) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ConstantText"); }
    void Close() override {}
    bool IsOpen() override { return true; }
    void Open() override {}
    bool RetrieveData(SQLEngine::ETDataRequest& request) override
    {
        Support::SqlData* data = request.GetSqlData();
        data->SetLength(static_cast<unsigned int>(m_bytes.size()));
        std::memcpy(data->GetBuffer(), m_bytes.data(), m_bytes.size());
        return false;
    }

private:
    std::string m_bytes;
};

std::unique_ptr<Support::SqlTypeMetadata> Type(short sqlType)
{
    std::unique_ptr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Support::TDW_BUFFER_OWNED));
    type->SetEncoding(Support::ENC_UTF_8);
    return type;
}

const char* const ASCII_TEXT = "  The quick brown fox jumps over the lazy dog near the river bank  ";
const char* const NON_ASCII_TEXT = "  Über die Straße läuft ein großer Bär, çà et là, près de l’église  ";

// One retrieval per row of Fn over a column of the given text; the argument's and the result's
// character types follow the instance.
template <typename Fn>
void RunRows(benchmark::State& state, const char* text, int arity, short resultType)
{
    EnsureFactories();
    const short charType = std::is_same<typename Fn::StringType, std::string>::value ? SQL_VARCHAR : SQL_WVARCHAR;
    std::vector<std::unique_ptr<Support::SqlTypeMetadata>> types;
    std::vector<Support::SqlTypeMetadata*> raw;
    Support::AutoPtr<SQLEngine::ETValueList> list(new SQLEngine::ETValueList());
    for (int k = 0; k < arity; ++k)
    {
        types.push_back(Type(charType));
        raw.push_back(types.back().get());
        list->AddNode(Support::SharedPtr<SQLEngine::ETValueExpr>(new ConstantText(0 == k && 1 < arity ? "fox" : text)));
    }
    typename Fn::Node node(raw, std::move(list));
    node.Open();
    auto resultMetadata = Type(SQL_INTEGER == resultType ? SQL_INTEGER : charType);
    SQLEngine::ETDataRequest result(resultMetadata.get(), false);
    result.SetMaxSize(-1);
    for (auto _ : state)
    {
        result.GetSqlData()->SetNull(false);
        benchmark::DoNotOptimize(node.RetrieveData(result));
    }
    state.SetItemsProcessed(state.iterations());
}

template <template <typename> class F, typename S>
struct Instance
{
    using StringType = S;
    using Node = F<S>;
};

// Name/Instance/Text for each function: the byte-string and the wide instance on both texts.
template <template <typename> class F>
void RegisterPair(const std::string& name, int arity, short resultType)
{
    const std::pair<const char*, const char*> texts[] = {{"Ascii", ASCII_TEXT}, {"NonAscii", NON_ASCII_TEXT}};
    for (const auto& text : texts)
    {
        benchmark::RegisterBenchmark((name + "/ByteString/" + text.first).c_str(),
            RunRows<Instance<F, std::string>>, text.second, arity, resultType);
        benchmark::RegisterBenchmark((name + "/Wide/" + text.first).c_str(),
            RunRows<Instance<F, Support::orvex_wstring>>, text.second, arity, resultType);
    }
}

const bool REGISTERED = [] {
    RegisterPair<SQLEngine::ETUCaseFn>("UCase", 1, SQL_VARCHAR);
    RegisterPair<SQLEngine::ETLengthFn>("Length", 1, SQL_INTEGER);
    RegisterPair<SQLEngine::ETLTrimFn>("LTrim", 1, SQL_VARCHAR);
    RegisterPair<SQLEngine::ETLocate2Fn>("Locate", 2, SQL_INTEGER);
    return true;
}();

} // namespace
