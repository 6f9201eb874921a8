#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETScalarFn.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// The base of the scalar functions with arguments, one type parameter per argument: the value
// type its holder stores (unsigned char for character data, whose holder may move its buffer as
// it grows and is read through the holder after each retrieval). The argument list is owned; one
// request with its own holder and type copy per argument is made at construction and serves
// every row.
template <typename... T>
class ETArgumentFnT : public ETScalarFn
{
public:
    static constexpr unsigned int ARITY = sizeof...(T);

    // One expected type per argument, in argument order, and a list of exactly that many
    // arguments, which is taken over whatever the outcome; "InvalidArgument" otherwise.
    ETArgumentFnT(const std::vector<Support::SqlTypeMetadata*>& expectedTypes, Support::AutoPtr<ETValueList> arguments)
        : m_arguments(CheckedArguments(std::move(arguments))),
          m_argRequests(MakeRequests(expectedTypes, std::make_index_sequence<ARITY>()))
    {
        for (ETDataRequest& request : m_argRequests)
        {
            request.SetMaxSize(-1);
        }
        TakeBuffers(std::make_index_sequence<ARITY>());
    }

    unsigned int GetChildCount() const override { return ARITY; }

    // "InvalidOperation" at or past the arity, as a node without arguments answers.
    ETNode* GetChild(unsigned int index) override
    {
        if (index >= ARITY)
        {
            RaiseNoSuchChild();
        }
        return m_arguments->GetChild(index);
    }

    void Open() override
    {
        m_arguments->Open();
        for (unsigned int k = 0; k < ARITY; ++k)
        {
            m_argExprs[k] = m_arguments->GetItem(k);
        }
    }

    void Close() override
    {
        m_argExprs.fill(nullptr);
        m_arguments->Close();
    }

    void Reset() override { m_arguments->Reset(); }
    void Update() override { m_arguments->Update(); }

    // Stops at the first argument that is not open.
    bool IsOpen() override
    {
        for (unsigned int k = 0; k < ARITY; ++k)
        {
            if (!m_arguments->IsOpen(static_cast<short>(k)))
            {
                return false;
            }
        }
        return true;
    }

protected:
    ETValueExpr* GetArgExpr(unsigned int k) const { return m_argExprs[k]; }
    ETDataRequest& GetArgRequest(unsigned int k) { return m_argRequests[k]; }
    Support::SqlData& GetArgData(unsigned int k) { return *m_argRequests[k].GetSqlData(); }

    // The typed buffer of argument K (0-based), taken at construction.
    template <std::size_t K>
    typename std::tuple_element<K, std::tuple<T...>>::type* GetArgBuffer() const
    {
        return std::get<K>(m_argBuffers);
    }

    // Clears each argument holder's NULL flag and retrieves every argument, first to last, whole;
    // when any of them is NULL (all are fetched before the test) the result is set NULL and the
    // answer is true: nothing is left to compute.
    bool RetrieveArgumentsOrNull(ETDataRequest& result)
    {
        for (unsigned int k = 0; k < ARITY; ++k)
        {
            m_argRequests[k].GetSqlData()->SetNull(false);
            m_argExprs[k]->RetrieveData(m_argRequests[k]);
        }
        for (const ETDataRequest& request : m_argRequests)
        {
            if (request.GetSqlData()->IsNull())
            {
                result.GetSqlData()->SetNull(true);
                return true;
            }
        }
        return false;
    }

private:
    // The places these errors report are fixed, so that diagnostics stay the same across builds.
    static constexpr const char* SOURCE_PATH = "ETree/Value/ETArgumentFnT";
    static constexpr int ARGUMENTS_LINE = 61;
    static constexpr int EXPECTED_TYPES_LINE = 73;

    static Support::AutoPtr<ETValueList> CheckedArguments(Support::AutoPtr<ETValueList> arguments)
    {
        if (arguments.IsNull() || (ARITY != arguments->GetChildCount()))
        {
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, ARGUMENTS_LINE));
        }
        return arguments;
    }

    static ETDataRequest MakeRequest(const std::vector<Support::SqlTypeMetadata*>& expectedTypes, std::size_t k)
    {
        if (k >= expectedTypes.size())
        {
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, EXPECTED_TYPES_LINE));
        }
        return ETDataRequest(expectedTypes[k], true);
    }

    // Built in argument order; a failure destroys the requests already made.
    template <std::size_t... K>
    static std::array<ETDataRequest, ARITY> MakeRequests(
        const std::vector<Support::SqlTypeMetadata*>& expectedTypes, std::index_sequence<K...>)
    {
        return {{MakeRequest(expectedTypes, K)...}};
    }

    template <std::size_t... K>
    void TakeBuffers(std::index_sequence<K...>)
    {
        m_argBuffers = std::make_tuple(static_cast<T*>(m_argRequests[K].GetSqlData()->GetBuffer())...);
    }

    Support::AutoPtr<ETValueList> m_arguments;
    // As the list gave them at the last Open; null before it and after Close.
    std::array<ETValueExpr*, ARITY> m_argExprs{};
    std::array<ETDataRequest, ARITY> m_argRequests;
    std::tuple<T*...> m_argBuffers;
};

// The argument bases by arity.
template <typename T1>
using ETUnaryFnT = ETArgumentFnT<T1>;
template <typename T1, typename T2>
using ETBinaryFnT = ETArgumentFnT<T1, T2>;
template <typename T1, typename T2, typename T3>
using ETTernaryFnT = ETArgumentFnT<T1, T2, T3>;
template <typename T1, typename T2, typename T3, typename T4>
using ETQuaternaryFnT = ETArgumentFnT<T1, T2, T3, T4>;

} // namespace SQLEngine
} // namespace Orvex
