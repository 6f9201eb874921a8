/*
 * Supplies the construction functions that the function table points to, all with one signature so
 * that a row can hold any of them. They differ in what they take from the call: nothing, the
 * argument metadata and list, or the context. The width and numeric makers first pick a template
 * instance and then build it through the maker with arguments.
 */
#pragma once

#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/ETree/Value/ETScalarFn.h"
#include "SQLEngine/ETree/Value/ETScalarFnCall.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/orvex_wstring.h"

#include <string>
#include <utility>

namespace Orvex {
namespace SQLEngine {

// How each kind of scalar-function class is constructed from a call; the instance-choosing makers
// answer nullptr when the chosen type has no instance.
class ETScalarFnMakers
{
public:
    using Maker = ETScalarFn* (*)(ETScalarFnCall& call);

    // Leaves the argument list where it is; it stays with the caller.
    template <typename FN>
    static ETScalarFn* Nullary(ETScalarFnCall&)
    {
        return new FN();
    }

    // Moves the argument list into the node, so the call's list must not be used afterwards.
    template <typename FN>
    static ETScalarFn* WithArguments(ETScalarFnCall& call)
    {
        return new FN(call.m_scalarFn->GetExpectedArgMetadata(), std::move(call.m_arguments));
    }

    // Passes the context pointer alone and does not touch the argument list.
    template <typename FN>
    static ETScalarFn* WithContext(ETScalarFnCall& call)
    {
        return new FN(call.m_context);
    }

    // SPACE encodes its blanks once, in the result's encoding.
    static ETScalarFn* Space(ETScalarFnCall& call);

    // The width flag must be set before this runs; it starts as false, which means the byte-string
    // instance.
    template <template <typename> class FN>
    static ETScalarFn* Width(ETScalarFnCall& call)
    {
        return call.m_isWide ? WithArguments<FN<Support::orvex_wstring>>(call) : WithArguments<FN<std::string>>(call);
    }

    // Every case is instantiated for each FN, so a numeric function class must compile for all
    // eleven value types, signed, unsigned, floating point and exact. The type is that of the
    // result: TDW_SQL_UINTEGER gives FN<unsigned int>.
    template <template <typename> class FN>
    static ETScalarFn* Numeric(ETScalarFnCall& call)
    {
        switch (call.m_valueType)
        {
        case Support::TDW_SQL_NUMERIC:
        case Support::TDW_SQL_DECIMAL:
            return WithArguments<FN<Support::TDWExactNumericType>>(call);
        case Support::TDW_SQL_STINYINT:
            return WithArguments<FN<char>>(call);
        case Support::TDW_SQL_UTINYINT:
            return WithArguments<FN<unsigned char>>(call);
        case Support::TDW_SQL_SSMALLINT:
            return WithArguments<FN<short>>(call);
        case Support::TDW_SQL_USMALLINT:
            return WithArguments<FN<unsigned short>>(call);
        case Support::TDW_SQL_SINTEGER:
            return WithArguments<FN<int>>(call);
        case Support::TDW_SQL_UINTEGER:
            return WithArguments<FN<unsigned int>>(call);
        case Support::TDW_SQL_SBIGINT:
            return WithArguments<FN<long long>>(call);
        case Support::TDW_SQL_UBIGINT:
            return WithArguments<FN<unsigned long long>>(call);
        case Support::TDW_SQL_REAL:
            return WithArguments<FN<float>>(call);
        case Support::TDW_SQL_FLOAT:
        case Support::TDW_SQL_DOUBLE:
            return WithArguments<FN<double>>(call);
        default:
            // The list has not been moved yet, and the factory turns this null into its error.
            return nullptr;
        }
    }

    ETScalarFnMakers() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
