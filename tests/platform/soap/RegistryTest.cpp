// The registries of invokable interfaces and remotable types.

#include "tests/platform/soap/TestMessages.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace korvu::soap::testing {
namespace {

// A subclass that adds no members of its own. It lets the tests tell what a class declares from
// what it inherits, and gives them a second class to register under a name already in use.
class Elemento : public Pedido {
    KORVU_REMOTABLE(Elemento)
};
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(Elemento, Pedido)

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() { RegisterOrderService(invokables, types); }
    TInvokableRegistry invokables;
    TRemotableRegistry types;
};

TEST_F(RegistryTest, InterfacesKeepTheirDeclarations) {
    const TInvokableInfo& orders = invokables.Interface("IPedidos");
    EXPECT_EQ(orders.Namespace(), kServiceNs);
    EXPECT_EQ(orders.Encoding(), "utf-8");
    EXPECT_EQ(orders.Module(), "Orders");
    EXPECT_EQ(orders.Style(), TSoapStyle::Document);
    EXPECT_EQ(orders.SoapAction("EnviarPedido"), "http://example.com/orders/IPedidos/EnviarPedido");
    EXPECT_EQ(invokables.Interface("IEnderecos").Style(), TSoapStyle::Rpc);

    // The comparison includes the order, so the operations must be listed in the sequence given
    // here.
    std::vector<std::string> names;
    for (const auto& operation : orders.Operations())
        names.push_back(operation->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"EnviarPedido", "BuscarPedidos", "BuscarNotas"}));
    const TOperationInfo& buscar = orders.Operation("BuscarPedidos");
    EXPECT_EQ(buscar.ReturnName(), "BuscarPedidosResult");
    EXPECT_EQ(buscar.ResultArrayItemName(), "Pedido");
    // Types are compared by the address of their description, which works only while there is a
    // single description object for each C++ type.
    EXPECT_EQ(buscar.ResultType(), &TypeOf<TObjectArray<Pedido>>());
    const TParamInfo& reserva = orders.Operation("EnviarPedido").Params()[1];
    EXPECT_EQ(reserva.name, "reserva");
    EXPECT_EQ(reserva.ns, kContractNs);
    // The fourth parameter of Consulta is mensagem, the one that is only returned.
    EXPECT_EQ(invokables.Interface("IEnderecos").Operation("Consulta").Params()[3].direction,
              TParamDirection::Out);

    try {
        orders.Operation("Apagar");
        FAIL() << "an unknown operation was found";
    } catch (const EInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "The interface IPedidos has no operation Apagar");
    }
    EXPECT_THROW(invokables.Interface("IOutro"), EInvalidOperation);
}

TEST_F(RegistryTest, AnInterfaceRegisteredAgainReplacesTheFirst) {
    invokables.RegisterInterface("IPedidos", "urn:outro", "", "Other").AddOperation("Um");
    // Still two interfaces, and the new one is at index 0, so it took over the place of the old
    // one instead of being added at the end.
    ASSERT_EQ(invokables.Interfaces().size(), 2u);
    EXPECT_EQ(invokables.Interfaces()[0]->Namespace(), "urn:outro");
    // The three operations of the first registration are gone; the two lists are not merged.
    EXPECT_EQ(invokables.Interfaces()[0]->Operations().size(), 1u);
    // With an empty action registered, the result is empty too, whatever the operation is called.
    EXPECT_EQ(invokables.Interfaces()[0]->SoapAction("Um"), "");
}

TEST_F(RegistryTest, TypesAreFoundByTypeAndByXmlName) {
    // This uses the same namespace and XML name as Pedido itself, so a search by name has two
    // candidates.
    types.RegisterXSElement(Elemento::StaticClassInfo(), kTypesNs, "Pedido", "Orders");
    const TRemotableTypeEntry* pedido = types.Find(Pedido::StaticClassInfo());
    ASSERT_NE(pedido, nullptr);
    EXPECT_EQ(pedido->xmlName, "Pedido");
    EXPECT_FALSE(pedido->isElement);
    EXPECT_TRUE(types.Find(Elemento::StaticClassInfo())->isElement);
    // The class, not its element, answers to the XML name.
    EXPECT_EQ(types.FindByXmlName(kTypesNs, "Pedido"), pedido);
    EXPECT_EQ(types.FindByXmlName("urn:other", "Pedido"), nullptr);
    EXPECT_EQ(types.Find(TypeOf<EnderecoArray>())->xmlName, "EnderecoArray");
    EXPECT_EQ(types.Find(TypeOf<Situacao>())->xmlName, "Situacao");
    EXPECT_EQ(Elemento::StaticClassInfo().Parent(), &Pedido::StaticClassInfo());
    // Properties lists only what the class itself declares, while FindProperty also searches its
    // parents. That is how Itens is found on a class with no members.
    EXPECT_TRUE(Elemento::StaticClassInfo().Properties().empty());
    EXPECT_NE(Elemento::StaticClassInfo().FindProperty("Itens"), nullptr);
}

TEST_F(RegistryTest, ArrayItemNamesAreInheritedBySubclasses) {
    EXPECT_EQ(types.ArrayItemName(Pedido::StaticClassInfo(), "Itens"), "Item");
    // Elemento is not registered in this test. The name is found by going up from it to Pedido,
    // for which it was recorded.
    EXPECT_EQ(types.ArrayItemName(Elemento::StaticClassInfo(), "Itens"), "Item");
    // An empty name means that none was registered for this member. Its entries are then written
    // as repeated elements.
    EXPECT_EQ(types.ArrayItemName(Pedido::StaticClassInfo(), "Notas"), "");
    // The entry appears once, under the class it was registered for, and is not repeated for
    // subclasses.
    EXPECT_EQ(types.ModuleArrayItemNames("Orders"),
              (std::vector<std::tuple<std::string, std::string, std::string>>{
                  {"Pedido", "Itens", "Item"}}));
}

TEST_F(RegistryTest, UnregisteringAModuleTakesOutWhatItRegisteredOnly) {
    invokables.RegisterInterface("IOutro", "urn:outro", "", "Other");
    // The class comes from one module and its parent from another, so removing the parent's module
    // must leave this entry in place.
    types.RegisterXSClass(Elemento::StaticClassInfo(), "urn:outro", "Elemento", "Other");
    // The two registries know nothing of each other, so a module has to be taken out of both.
    invokables.UnregisterModule("Orders");
    types.UnregisterModule("Orders");
    ASSERT_EQ(invokables.Interfaces().size(), 1u);
    EXPECT_EQ(invokables.Interfaces()[0]->Name(), "IOutro");
    ASSERT_EQ(types.Entries().size(), 1u);
    EXPECT_EQ(types.Entries()[0]->xmlName, "Elemento");
    // The item names go together with the module that registered them, even though the class
    // description itself still exists.
    EXPECT_EQ(types.ArrayItemName(Pedido::StaticClassInfo(), "Itens"), "");
}

} // namespace
} // namespace korvu::soap::testing
