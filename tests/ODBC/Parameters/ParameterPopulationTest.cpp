/*
 * Checks how a prepare fills the implementation parameter descriptor from what the query executor
 * registers. A test gives PrepareWith a callback, which is run against a parameter manager during
 * the prepare; the test then reads the descriptor's fields, the statement's state or the error
 * key. The tests also fix when registration is open, what happens to earlier bindings, and how
 * errors travel between the descriptor, the executor and the prepare.
 */
#include "DSI/CallbackException.h"
#include "DSI/IParameterManager.h"
#include "DSI/IParameterSource.h"
#include "ODBC/Parameters/ParameterFixture.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>


using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;
using Orvex::DSI::IParameterManager;
using Orvex::DSI::IParameterSource;
using Orvex::Support::orvex_wstring;

namespace
{
class ParameterPopulation : public ParameterFixture
{
protected:
    // Prepares a statement whose executor describes its parameters with `describe`.
    SQLRETURN PrepareWith(std::function<void(IParameterManager*)> describe)
    {
        // The callback has to be in the script before Prepare, because it runs inside that call.
        // An empty function is accepted too and describes no parameters.
        Script().populateParameters = std::move(describe);
        return Prepare(QueryScript::ROW_COUNT);
    }

    template <typename T>
    T IPDField(SQLUSMALLINT record, SQLSMALLINT field)
    {
        return Field<T>(IPD(), record, field);
    }
};

TEST_F(ParameterPopulation, TheExecutorDescribesEveryParameterItRegisters)
{
    ASSERT_EQ(SQL_SUCCESS, PrepareWith([](IParameterManager* manager) {
                  IParameterSource* first = manager->RegisterParameter(1);
                  first->SetSQLType(SQL_DECIMAL);
                  first->SetPrecision(12);
                  first->SetScale(3);
                  first->SetNullable(Orvex::DSI::DSI_NO_NULLS);
                  first->SetName(orvex_wstring(L"amount"));
                  first->SetUnnamed(false);
                  first->SetCaseSensitive(true);
                  IParameterSource* second = manager->RegisterParameter(2);
                  second->SetSQLType(SQL_VARCHAR);
                  second->SetLength(40);
                  // A return value is bound as an output parameter.
                  second->SetParameterType(Orvex::DSI::DSI_PARAM_RETURN_VALUE);
                  // Nine is cast in as a nullability outside the named values. The prepare still
                  // succeeds and the descriptor reads SQL_NULLABLE_UNKNOWN for it, as checked
                  // below.
                  second->SetNullable(static_cast<Orvex::DSI::DSINullable>(9));
              }))
        << State();
    EXPECT_EQ(2, Count(IPD()));
    EXPECT_EQ(SQL_DECIMAL, IPDField<SQLSMALLINT>(1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(12, IPDField<SQLSMALLINT>(1, SQL_DESC_PRECISION));
    EXPECT_EQ(3, IPDField<SQLSMALLINT>(1, SQL_DESC_SCALE));
    EXPECT_EQ(SQL_NO_NULLS, IPDField<SQLSMALLINT>(1, SQL_DESC_NULLABLE));
    EXPECT_EQ(SQL_NAMED, IPDField<SQLSMALLINT>(1, SQL_DESC_UNNAMED));
    EXPECT_EQ(SQL_TRUE, IPDField<SQLINTEGER>(1, SQL_DESC_CASE_SENSITIVE));
    EXPECT_EQ(orvex_wstring(L"amount"), IPD()->FindRecord(1)->GetName());
    // Parameter types the executor does not set stay input.
    EXPECT_EQ(SQL_PARAM_INPUT, IPDField<SQLSMALLINT>(1, SQL_DESC_PARAMETER_TYPE));
    EXPECT_EQ(SQL_VARCHAR, IPDField<SQLSMALLINT>(2, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(40, IPDField<SQLULEN>(2, SQL_DESC_LENGTH));
    EXPECT_EQ(SQL_PARAM_OUTPUT, IPDField<SQLSMALLINT>(2, SQL_DESC_PARAMETER_TYPE));
    EXPECT_EQ(SQL_NULLABLE_UNKNOWN, IPDField<SQLSMALLINT>(2, SQL_DESC_NULLABLE));
}

TEST_F(ParameterPopulation, EveryPrepareStartsFromAnEmptyDescriptor)
{
    SQLINTEGER value = 0;
    // One binding made before the prepare, with a record number above 1, so a descriptor that is
    // not emptied would show a count other than 0.
    ASSERT_EQ(SQL_SUCCESS, Bind(3, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &value, 0, nullptr));
    ASSERT_EQ(SQL_SUCCESS, PrepareWith(nullptr)) << State();
    EXPECT_EQ(0, Count(IPD()));

    // With automatic population off, the prepare neither calls the executor nor clears the
    // descriptor. The count is the highest record number and not the number of bindings: a single
    // binding of parameter 3 gives 3.
    SetAttribute(SQL_ATTR_ENABLE_AUTO_IPD, static_cast<SQLULEN>(SQL_FALSE));
    ASSERT_EQ(SQL_SUCCESS, Bind(3, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &value, 0, nullptr));
    ASSERT_EQ(SQL_SUCCESS, PrepareWith([](IParameterManager*) { FAIL() << "population is off"; }));
    EXPECT_EQ(3, Count(IPD()));
}

TEST_F(ParameterPopulation, RegistrationIsOnlyOpenWhileTheExecutorDescribes)
{
    IParameterSource* kept = nullptr;
    std::string zeroState;
    ASSERT_EQ(SQL_SUCCESS, PrepareWith([&](IParameterManager* manager) {
                  // StateOf catches the error inside the callback, so the executor can go on to
                  // register parameter 1 and the prepare still succeeds. Parameter numbers start
                  // at 1, which makes 0 the nearest invalid index.
                  zeroState = StateOf([&] { manager->RegisterParameter(0); });
                  EXPECT_EQ(orvex_wstring(L"InvalidParamRegistIndex"), m_errorKey);
                  kept = manager->RegisterParameter(1);
                  kept->SetSQLType(SQL_INTEGER);
              }));
    EXPECT_EQ("HY000", zeroState);
    // The same kind of call after the prepare fails with the same SQLSTATE as index 0 did, so the
    // message key is what tells a closed registration from a bad index.
    EXPECT_EQ("HY000", StateOf([&] { IPD()->RegisterParameter(1); }));
    EXPECT_EQ(orvex_wstring(L"ParamRegistNotPermit"), m_errorKey);
}

TEST_F(ParameterPopulation, AFailingExecutorClosesRegistrationAndFailsThePrepare)
{
    EXPECT_EQ(SQL_ERROR, PrepareWith([](IParameterManager* manager) {
                  // A successful registration comes before the throw, which proves that
                  // registration was open when the exception left the callback.
                  manager->RegisterParameter(1)->SetSQLType(SQL_INTEGER);
                  throw Orvex::DSI::CallbackException(Orvex::Support::ODBC_COMPONENT_ID, orvex_wstring(L"DescFieldNotRecg"));
              }));
    EXPECT_EQ("HY000", State());
    // If the exception path skipped the closing step, this call would succeed and StateOf would
    // return an empty string.
    EXPECT_EQ("HY000", StateOf([&] { IPD()->RegisterParameter(1); }));
    EXPECT_EQ(orvex_wstring(L"ParamRegistNotPermit"), m_errorKey);
}

TEST_F(ParameterPopulation, AnInconsistentDescriptionFailsThePrepare)
{
    EXPECT_EQ(SQL_ERROR, PrepareWith([](IParameterManager* manager) {
                  IParameterSource* source = manager->RegisterParameter(1);
                  source->SetSQLType(SQL_DECIMAL);
                  source->SetPrecision(5);
                  // A scale below zero does not fit a decimal of precision 5. The prepare must
                  // fail with HY104, the ODBC state for an invalid precision or scale, instead of
                  // keeping the description.
                  source->SetScale(-1);
              }));
    EXPECT_EQ("HY104", State());
}

TEST_F(ParameterPopulation, ADescriptionErrorReachesTheExecutorAsACallbackError)
{
    std::string state;
    bool isCallback = false;
    ASSERT_EQ(SQL_SUCCESS, PrepareWith([&](IParameterManager* manager) {
                  IParameterSource* source = manager->RegisterParameter(1);
                  try
                  {
                      source->SetSQLType(12345);
                  }
                  catch (Orvex::DSI::CallbackException& error)
                  {
                      // The callback must see the data source's own exception type here. Any other
                      // type would pass this handler and leave the executor unable to deal with
                      // the refused value.
                      isCallback = true;
                      m_errorKey = error.GetMessageKeyOrText();
                  }
                  // A valid type after the refused one shows that the record is still usable, and
                  // it gives the prepare a complete description to accept.
                  source->SetSQLType(SQL_INTEGER);
              }));
    EXPECT_TRUE(isCallback);
    EXPECT_EQ(orvex_wstring(L"IllegalDescConciseType"), m_errorKey);
}
}
