#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <cstring>
#include <memory>
#include <string>

namespace ETTestSupport {

// The process-wide factories and type utilities that value holders and type descriptions are made by.
inline void EnsureTypeFactories()
{
    using Orvex::Support::SingletonWrapperT;
    if (nullptr == SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance)
    {
        SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::SetInstance(new Orvex::Support::SqlDataTypeUtilities());
    }
    if (nullptr == SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance)
    {
        SingletonWrapperT<Orvex::Support::SqlDataFactory>::SetInstance(new Orvex::Support::SqlDataFactory());
    }
    if (nullptr == SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance)
    {
        SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::SetInstance(
            new Orvex::Support::SqlTypeMetadataFactory());
    }
}

// A request owning a holder of that type, asking for `maxSize` bytes from `offset`.
inline std::unique_ptr<Orvex::SQLEngine::ETDataRequest> MakeRequest(
    short sqlType, std::intptr_t offset = 0, std::intptr_t maxSize = -1, bool isUnsigned = false)
{
    EnsureTypeFactories();
    std::unique_ptr<Orvex::SQLEngine::ETDataRequest> request(new Orvex::SQLEngine::ETDataRequest(sqlType, isUnsigned));
    request->SetOffset(offset);
    request->SetMaxSize(maxSize);
    return request;
}

// What the holder shows: "NULL" or its bytes.
inline std::string Shown(const Orvex::SQLEngine::ETDataRequest& request)
{
    Orvex::Support::SqlData* data = request.GetSqlData();
    return data->IsNull() ? std::string("NULL")
                          : std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
}

// The value held by a fixed-size holder.
template <typename T>
T HeldValue(const Orvex::SQLEngine::ETDataRequest& request)
{
    return *static_cast<const T*>(request.GetSqlData()->GetBuffer());
}

} // namespace ETTestSupport
