#pragma once

#include <cstdint>

namespace Orvex::DSI {

// Every catalog output column by number, independent of its position in a
// result. One tag serves columns of the same meaning in different functions.
// Tags 67 to 70 only key restriction-map entries; 51 and 52 are unused.
enum DSIOutputMetadataColumnTag : std::int32_t
{
    DSI_TABLE_CAT_TAG = 0,          // TABLE_CAT, PROCEDURE_CAT
    DSI_TABLE_SCHEM_TAG = 1,        // TABLE_SCHEM, PROCEDURE_SCHEM
    DSI_TABLE_NAME_TAG = 2,
    DSI_TABLE_TYPE_TAG = 3,
    DSI_REMARKS_TAG = 4,
    DSI_PROCEDURE_NAME_TAG = 5,
    DSI_NUM_INPUT_PARAMS_TAG = 6,
    DSI_NUM_OUTPUT_PARAMS_TAG = 7,
    DSI_NUM_RESULT_SETS_TAG = 8,
    DSI_PROCEDURE_TYPE_TAG = 9,
    DSI_COLUMN_NAME_TAG = 10,
    DSI_GRANTOR_TAG = 11,
    DSI_GRANTEE_TAG = 12,
    DSI_PRIVILEGE_TAG = 13,
    DSI_IS_GRANTABLE_TAG = 14,
    DSI_DATA_TYPE_TAG = 15,
    DSI_TYPE_NAME_TAG = 16,
    DSI_COLUMN_SIZE_TAG = 17,
    DSI_BUFFER_LENGTH_TAG = 18,
    DSI_DECIMAL_DIGITS_TAG = 19,
    DSI_NUM_PREC_RADIX_TAG = 20,
    DSI_NULLABLE_TAG = 21,
    DSI_COLUMN_DEF_TAG = 22,
    DSI_SQL_DATA_TYPE_TAG = 23,
    DSI_SQL_DATETIME_SUB_TAG = 24,
    DSI_CHAR_OCTET_LENGTH_TAG = 25,
    DSI_ORDINAL_POSITION_TAG = 26,
    DSI_IS_NULLABLE_TAG = 27,
    DSI_COLUMN_TYPE_TAG = 28,
    DSI_PKTABLE_CAT_TAG = 29,       // also TABLE_CAT of SQLPrimaryKeys
    DSI_PKTABLE_SCHEM_TAG = 30,     // also TABLE_SCHEM of SQLPrimaryKeys
    DSI_PKTABLE_NAME_TAG = 31,      // also TABLE_NAME of SQLPrimaryKeys
    DSI_PKCOLUMN_NAME_TAG = 32,     // also COLUMN_NAME of SQLPrimaryKeys
    DSI_PK_NAME_TAG = 33,
    DSI_FKTABLE_CAT_TAG = 34,
    DSI_FKTABLE_SCHEM_TAG = 35,
    DSI_FKTABLE_NAME_TAG = 36,
    DSI_FKCOLUMN_NAME_TAG = 37,
    DSI_KEY_SEQ_TAG = 38,
    DSI_UPDATE_RULE_TAG = 39,
    DSI_DELETE_RULE_TAG = 40,
    DSI_FK_NAME_TAG = 41,
    DSI_DEFERRABILITY_TAG = 42,
    DSI_NON_UNIQUE_TAG = 43,
    DSI_INDEX_QUALIFIER_TAG = 44,
    DSI_INDEX_NAME_TAG = 45,
    DSI_TYPE_TAG = 46,
    DSI_ASC_OR_DESC_TAG = 47,
    DSI_CARDINALITY_TAG = 48,
    DSI_PAGES_TAG = 49,
    DSI_FILTER_CONDITION_TAG = 50,
    DSI_LITERAL_PREFIX_TAG = 53,
    DSI_LITERAL_SUFFIX_TAG = 54,
    DSI_CREATE_PARAMS_TAG = 55,
    DSI_CASE_SENSITIVE_TAG = 56,
    DSI_SEARCHABLE_TAG = 57,
    DSI_UNSIGNED_ATTRIBUTE_TAG = 58,
    DSI_FIXED_PREC_SCALE_TAG = 59,
    DSI_AUTO_UNIQUE_VALUE_TAG = 60,
    DSI_LOCAL_TYPE_NAME_TAG = 61,
    DSI_MINIMUM_SCALE_TAG = 62,
    DSI_MAXIMUM_SCALE_TAG = 63,
    DSI_INTERVAL_PRECISION_TAG = 64,
    DSI_SCOPE_TAG = 65,
    DSI_PSEUDO_COLUMN_TAG = 66,
    DSI_IDENTIFIER_TYPE_TAG = 67,   // restriction only: SQLSpecialColumns' identifier type
    DSI_NULLABLE_ARGUMENT_TAG = 68, // restriction only: SQLSpecialColumns' nullable argument
    DSI_UNIQUE_ARGUMENT_TAG = 69,   // restriction only: SQLStatistics' unique argument
    DSI_RESERVED_ARGUMENT_TAG = 70, // restriction only: SQLStatistics' reserved argument
    DSI_IS_RESULT_SET_COLUMN_TAG = 71,
    DSI_USER_DATA_TYPE_TAG = 72
};

} // namespace Orvex::DSI
