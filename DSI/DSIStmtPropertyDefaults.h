#pragma once

#include "DSI/DSIPropertyValueType.h"

namespace Orvex::DSI {

struct DSIStmtPropertyDefault
{
    std::int32_t key;
    long attribute;  // the ODBC statement attribute the key holds; -1 for none
    DSIPropertyValueType type;
    std::uint64_t number;
    bool isSet;      // false: the key starts absent
};

// An upper limit of 0 means no upper limit.
constexpr DSIStmtPropertyDefault DSI_STMT_PROPERTY_DEFAULTS[] = {
    { 1, 3, DSIPropertyValueType::UIntNative, 0, true },            // SQL_ATTR_MAX_LENGTH
    { 2, 1, DSIPropertyValueType::UIntNative, 0, true },            // SQL_ATTR_MAX_ROWS
    { 3, 0, DSIPropertyValueType::UIntNative, 0, true },            // SQL_ATTR_QUERY_TIMEOUT
    { 4, -1, DSIPropertyValueType::UInt16, 0, true },
    { 5, 11, DSIPropertyValueType::UIntNative, 1, true },           // SQL_ATTR_RETRIEVE_DATA, SQL_RD_ON
    { 100, -1, DSIPropertyValueType::UIntNative, 0xFFFFFFFF, true }, // upper limit of 1
    { 101, -1, DSIPropertyValueType::UIntNative, 0, false },        // lower limit of 1
    { 102, -1, DSIPropertyValueType::UIntNative, 0, false },        // upper limit of 2
    { 103, -1, DSIPropertyValueType::UIntNative, 0, false },        // lower limit of 2
    { 104, -1, DSIPropertyValueType::UIntNative, 0, true },         // upper limit of 3
    { 105, -1, DSIPropertyValueType::UIntNative, 0, true },         // lower limit of 3
};

} // namespace Orvex::DSI
