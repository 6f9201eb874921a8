#pragma once

#include "../../ThrownError.h"
#include "../ETScriptedValueExpr.h"
#include "../ETValueTestSupport.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Numeric scalar functions over any of the eleven value types: arguments and results as text.
namespace NumericFnTestSupport {

using Orvex::Support::TDWExactNumericType;

template <typename T>
struct Tag
{
    using Type = T;
};

// One numeric SQL type as the factory tells them apart.
struct NumericType
{
    short sqlType;
    bool isUnsigned;
};

// Calls `action` with a tag of the value type that holds values of that numeric type.
template <typename A>
std::string ForValueType(NumericType type, A action)
{
    switch (type.sqlType)
    {
    case SQL_TINYINT:
        return type.isUnsigned ? action(Tag<unsigned char>()) : action(Tag<char>());
    case SQL_SMALLINT:
        return type.isUnsigned ? action(Tag<unsigned short>()) : action(Tag<short>());
    case SQL_INTEGER:
        return type.isUnsigned ? action(Tag<unsigned int>()) : action(Tag<int>());
    case SQL_BIGINT:
        return type.isUnsigned ? action(Tag<unsigned long long>()) : action(Tag<long long>());
    case SQL_REAL:
        return action(Tag<float>());
    case SQL_DOUBLE:
        return action(Tag<double>());
    case SQL_DECIMAL:
        return action(Tag<TDWExactNumericType>());
    default:
        return "no value type";
    }
}

template <typename T>
T Parse(const std::string& text)
{
    if constexpr (std::is_same<T, TDWExactNumericType>::value)
    {
        return TDWExactNumericType(text, true);
    }
    else if constexpr (std::is_floating_point<T>::value)
    {
        return static_cast<T>(std::strtod(text.c_str(), nullptr));
    }
    else if constexpr (std::is_unsigned<T>::value)
    {
        return static_cast<T>(std::stoull(text));
    }
    else
    {
        return static_cast<T>(std::stoll(text));
    }
}

// Integers in decimal, floating values with 17 significant digits and their sign ("-0", "nan"),
// exact values as their own text.
template <typename T>
std::string Show(const T& value)
{
    if constexpr (std::is_same<T, TDWExactNumericType>::value)
    {
        return value.ToString(true);
    }
    else if constexpr (std::is_floating_point<T>::value)
    {
        if (std::isnan(value))
        {
            return "nan";
        }
        char text[40];
        std::snprintf(text, sizeof(text), "%.17g", static_cast<double>(value));
        return text;
    }
    else if constexpr (std::is_unsigned<T>::value)
    {
        return std::to_string(static_cast<unsigned long long>(value));
    }
    else
    {
        return std::to_string(static_cast<long long>(value));
    }
}

// Every DECIMAL here is DECIMAL(38, 4).
constexpr short DECIMAL_SCALE = 4;

inline std::unique_ptr<Orvex::Support::SqlTypeMetadata> MakeType(NumericType type)
{
    ETTestSupport::EnsureTypeFactories();
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> metadata(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
            ->CreateNewSqlTypeMetadata(type.sqlType, type.isUnsigned, Orvex::Support::TDW_BUFFER_OWNED));
    if (SQL_DECIMAL == type.sqlType)
    {
        metadata->SetPrecision(38);
        metadata->SetScale(DECIMAL_SCALE);
    }
    return metadata;
}

template <typename T>
std::string Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

// One argument: a type and a value held as that type's bytes, or NULL (nullptr text).
struct Argument
{
    NumericType type;
    const char* text;
};

// Builds Fn over scripted arguments of value types T..., opens it, retrieves once into a holder of
// `resultType` and shows the result as an R, "NULL", or the key and first parameter thrown.
template <typename Fn, typename R, typename... T>
std::string Evaluate(NumericType resultType, const std::vector<Argument>& arguments)
{
    std::vector<std::unique_ptr<Orvex::Support::SqlTypeMetadata>> types;
    std::vector<Orvex::Support::SqlTypeMetadata*> rawTypes;
    Orvex::Support::AutoPtr<Orvex::SQLEngine::ETValueList> list(new Orvex::SQLEngine::ETValueList());
    const std::vector<std::string (*)(const char*)> encoders = {
        [](const char* text) { return Bytes(Parse<T>(text)); }...};
    for (std::size_t k = 0; k < arguments.size(); ++k)
    {
        types.push_back(MakeType(arguments[k].type));
        rawTypes.push_back(types.back().get());
        Orvex::Support::SharedPtr<ETTestSupport::ETScriptedValueExpr> node(new ETTestSupport::ETScriptedValueExpr());
        if (nullptr != arguments[k].text)
        {
            node->SetValue(encoders[k](arguments[k].text));
        }
        list->AddNode(Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr>(node.Get()));
    }
    Fn fn(rawTypes, std::move(list));
    fn.Open();
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> type = MakeType(resultType);
    Orvex::SQLEngine::ETDataRequest result(type.get(), true);
    result.SetMaxSize(-1);
    const std::string thrown =
        SQLEngineTestSupport::ThrownKeyAndFirstParameter([&] { EXPECT_FALSE(fn.RetrieveData(result)); });
    if ("nothing thrown" != thrown)
    {
        return thrown;
    }
    return result.GetSqlData()->IsNull() ? "NULL" : Show(*static_cast<const R*>(result.GetSqlData()->GetBuffer()));
}

} // namespace NumericFnTestSupport
