#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/UtilityFactory.h"

#include <gtest/gtest.h>

using namespace Orvex::Support;

namespace {

template <typename T>
struct SavedSlot
{
    SavedSlot() : m_saved(SingletonWrapperT<T>::s_instance) { SingletonWrapperT<T>::s_instance = nullptr; }
    ~SavedSlot()
    {
        SingletonWrapperT<T>::DeleteInstance();
        SingletonWrapperT<T>::s_instance = m_saved;
    }
    T* m_saved;
};

// Installs the five objects in slot order, as driver initialization does.
void Install(UtilityFactory& factory)
{
    SingletonWrapperT<SqlConverterFactory>::SetInstance(factory.CreateSqlConverterFactory().Detach());
    SingletonWrapperT<SqlDataFactory>::SetInstance(factory.CreateSqlDataFactory().Detach());
    SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(factory.CreateSqlDataTypeUtilities().Detach());
    SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(factory.CreateSqlTypeMetadataFactory().Detach());
    SingletonWrapperT<SqlCDataTypeUtilities>::SetInstance(factory.CreateSqlCDataTypeUtilities().Detach());
}

} // namespace

TEST(UtilityFactoryTest, CreatesFreshObjectsThatReplaceTheInstalledOnes)
{
    SavedSlot<SqlConverterFactory> converters;
    SavedSlot<SqlDataFactory> data;
    SavedSlot<SqlDataTypeUtilities> sqlTypes;
    SavedSlot<SqlTypeMetadataFactory> metadata;
    SavedSlot<SqlCDataTypeUtilities> cTypes;

    UtilityFactory factory;
    Install(factory);
    SqlConverterFactory* firstConverters = SingletonWrapperT<SqlConverterFactory>::s_instance;
    EXPECT_NE(firstConverters, nullptr);
    EXPECT_NE(SingletonWrapperT<SqlDataFactory>::s_instance, nullptr);
    EXPECT_NE(SingletonWrapperT<SqlDataTypeUtilities>::s_instance, nullptr);
    EXPECT_NE(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance, nullptr);
    EXPECT_NE(SingletonWrapperT<SqlCDataTypeUtilities>::s_instance, nullptr);

    AutoPtr<SqlDataFactory> a = factory.CreateSqlDataFactory();
    AutoPtr<SqlDataFactory> b = factory.CreateSqlDataFactory();
    EXPECT_NE(a.Get(), b.Get());

    // A second initialization replaces all five; the old ones are deleted
    // (the sanitizer build checks that nothing leaks or is freed twice).
    Install(factory);
    EXPECT_NE(SingletonWrapperT<SqlConverterFactory>::s_instance, nullptr);
}
