// The registrations made at load: the fifteen interfaces with their namespaces, actions,
// styles, encodings and operations, and the message types each module names.

#include "webservices/ApisulLog.h"
#include "webservices/InvoiceCareServices1.h"
#include "webservices/WSCargas.h"
#include "webservices/WS_CEP.h"
#include "webservices/WS_MDE.h"
#include "webservices/WS_PamCard.h"
#include "webservices/WebServices.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace korvu::webservices {
namespace {

using soap::TSoapStyle;

// Settings shared by the fixture and the address checks further down, built on the first call and
// then returned by reference, so they stay alive for the whole run. The entries carry a comment
// line and keys both with and without blanks around the equals sign. The SiviraFullWebService
// entry gives an address rather than a namespace, yet the tests expect that address as the
// namespace of its three interfaces.
const TWebServiceSettings& Deployment() {
    static const TWebServiceSettings settings(TStringList{
        "# the provider's own values",
        "SiviraFullWebServiceSoap.Url = http://sivira.example.com/SiviraFullWebService.asmx",
        "LeitorCarnesWS.Namespace=http://leitor.example.com/",
        "WSTransacional.Namespace=http://transacional.example.com/",
    });
    return settings;
}

// Each TEST_F gets a fixture of its own, so the registries are filled before its body and emptied
// after it. The test that unloads by itself is followed by the destructor's unload, so a second
// unload with nothing loaded has to be harmless.
class RegistrationTest : public ::testing::Test {
protected:
    RegistrationTest() { LoadWebServiceDefinitions(Deployment()); }
    ~RegistrationTest() override { UnloadWebServiceDefinitions(); }
};

// Pins the interfaces by position: row i is compared with the i-th registered interface. A service
// registered in the middle moves all rows after it, so its row must go in at the same place.
TEST_F(RegistrationTest, TheFifteenInterfacesAsDeclared) {
    constexpr const char* dotNet = "http://tempuri.org/";
    constexpr const char* sivira = "http://sivira.example.com/SiviraFullWebService.asmx";
    // `operation` is the sample whose SOAP action is checked, while `first` and `last` pin the two
    // ends of the operation list. Actions come in several shapes: ICargas has namespace +
    // interface + "/" + operation, getRotas has namespace + operation, the urn services join with
    // "#", and an empty string means that no action is expected.
    const struct {
        const char* name;
        const char* module;
        std::string ns;
        const char* operation;
        std::string action;
        TSoapStyle style;
        const char* encoding;
        std::size_t operations;
        const char* first;
        const char* last;
    } expected[] = {
        {"ICargas", "WSCargas", dotNet, "GerarCarregamento",
         "http://tempuri.org/ICargas/GerarCarregamento", TSoapStyle::Document, "utf-8", 101,
         "GerarEncaixeRetira", "AtualizarPrevisaoEntrega"},
        {"INFe", "WSNFe", dotNet, "IntegrarNotaFiscal",
         "http://tempuri.org/INFe/IntegrarNotaFiscal", TSoapStyle::Document, "utf-8", 34,
         "BuscarNotasFiscaisVinculadas", "VincularNotaFiscal"},
        {"ICTe", "WSCTe", dotNet, "AnularCTe", "http://tempuri.org/ICTe/AnularCTe",
         TSoapStyle::Document, "utf-8", 42, "BuscarAverbacaoCTes", "EnviarCTe"},
        {"IMDFe", "WSMDFe", dotNet, "BuscarMDFes", "http://tempuri.org/IMDFe/BuscarMDFes",
         TSoapStyle::Document, "utf-8", 11, "BuscarMDFes", "AtualizarSituacaoMDFeAquaviario"},
        {"ISMP", "ApisulLog", dotNet, "InsereSMP", "http://tempuri.org/ISMP/InsereSMP",
         TSoapStyle::Document, "utf-8", 12, "InsereSMP", "InserePreSMP"},
        {"InvoiceCareServicesSoap", "InvoiceCareServices1", dotNet, "ObterDadosNFe",
         "http://tempuri.org/ObterDadosNFe", TSoapStyle::Document, "utf-8", 2, "ObterDadosNFe",
         "ObterListagemNFe"},
        {"VisiLog_Rotas_PRO_WSSoap", "U_RoterizacaoVisilogWS", dotNet, "getRotas",
         "http://tempuri.org/getRotas", TSoapStyle::Document, "utf-8", 3, "getRotas",
         "getRotasPer"},
        {"SiviraFullWebServiceSoap", "WSIntegracaoRavex", sivira, "Autenticar",
         std::string(sivira) + "/Autenticar", TSoapStyle::Document, "utf-8", 27,
         "sgrImportarProgramacao", "CancelarViagemPlanejada"},
        {"SiviraFullWebServiceHttpGet", "WSIntegracaoRavex", sivira, "Autenticar", "",
         TSoapStyle::Rpc, "utf-8", 11, "sgrCancelaProgramacao", "CancelarViagemPlanejada"},
        {"SiviraFullWebServiceHttpPost", "WSIntegracaoRavex", sivira, "Autenticar", "",
         TSoapStyle::Rpc, "utf-8", 11, "sgrCancelaProgramacao", "CancelarViagemPlanejada"},
        {"LeitorCarnesWS", "WSIntegracaoSafeTrace", "http://leitor.example.com/", "xml", "",
         TSoapStyle::Document, "UTF-8", 1, "xml", "xml"},
        {"WSTransacional", "WS_PamCard", "http://transacional.example.com/", "execute", "",
         TSoapStyle::Document, "", 1, "execute", "execute"},
        {"ISDMCep", "WS_CEP", "urn:U_SDM-ISDMCep", "ConsultaCep", "urn:U_SDM-ISDMCep#ConsultaCep",
         TSoapStyle::Rpc, "utf-8", 9, "AS_ApplyUpdates", "ConsultaEndereco"},
        {"ISDM", "WS_MDE", "urn:U_SDM-ISDM", "XmlArmazenado", "urn:U_SDM-ISDM#XmlArmazenado",
         TSoapStyle::Rpc, "utf-8", 9, "AS_ApplyUpdates", "ConsultaNotasDestinadas"},
        {"ATMWebSvrPortType", "U_AverbacaoSeguroATM", "urn:ATMWebSvr", "averbaCTe",
         "urn:ATMWebSvr#averbaCTe", TSoapStyle::Rpc, "ISO-8859-1", 7, "averbaCTe", "AddBackMail"},
    };
    const auto interfaces = InvRegistry().Interfaces();
    // Must stop the test rather than only record a failure: the loop runs over the registered
    // interfaces and indexes `expected` with the same i, so a sixteenth interface would read past
    // the table.
    ASSERT_EQ(interfaces.size(), 15u);
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        const auto& e = expected[i];
        const soap::TInvokableInfo& service = *interfaces[i];
        // Adds the interface name to any failure in this pass, as the comparisons below show only
        // the differing values.
        SCOPED_TRACE(e.name);
        EXPECT_EQ(service.Name(), e.name);
        EXPECT_EQ(service.Module(), e.module);
        EXPECT_EQ(service.Namespace(), e.ns);
        EXPECT_NE(service.FindOperation(e.operation), nullptr);
        EXPECT_EQ(service.SoapAction(e.operation), e.action);
        EXPECT_EQ(service.Style(), e.style);
        EXPECT_EQ(service.Encoding(), e.encoding);
        // Also protects the next two lines: all the expected counts are at least 1, so a matching
        // size means front() and back() have an element to return. A mismatch ends the whole test,
        // leaving the later interfaces unchecked.
        ASSERT_EQ(service.Operations().size(), e.operations);
        EXPECT_EQ(service.Operations().front()->Name(), e.first);
        EXPECT_EQ(service.Operations().back()->Name(), e.last);
    }
}

TEST_F(RegistrationTest, ResultElementsAndItemNamesOfTheOperations) {
    EXPECT_EQ(InvRegistry().Interface("ICargas").Operation("GerarCarregamento").ReturnName(),
              "GerarCarregamentoResult");
    // The WCF-style interfaces answer in an element named after the operation, for example
    // "InsereSMP" in "InsereSMPResult". Walking all their operations catches one that was added
    // without its result element.
    for (const char* name : {"ICargas", "INFe", "ICTe", "IMDFe", "ISMP"})
        for (const auto& operation : InvRegistry().Interface(name).Operations())
            EXPECT_EQ(operation->ReturnName(), operation->Name() + "Result") << name;

    const soap::TOperationInfo& execute =
        InvRegistry().Interface("WSTransacional").Operation("execute");
    // WSTransacional breaks the "Result" pattern: the answer is in "return" and each array item in
    // "fields".
    EXPECT_EQ(execute.ReturnName(), "return");
    EXPECT_EQ(execute.ResultArrayItemName(), "fields");
    EXPECT_EQ(execute.ResultType(), &soap::TypeOf<responseTO>());

    // Full signatures of the small interfaces: the in-out and out arguments, the results.
    const soap::TOperationInfo& records =
        InvRegistry().Interface("ISDMCep").Operation("AS_GetRecords");
    // Name and direction are gathered in declaration order and compared as a sequence, so swapping
    // two arguments fails just as a wrong direction does.
    std::vector<std::pair<std::string, soap::TParamDirection>> params;
    for (const auto& param : records.Params())
        params.emplace_back(param.name, param.direction);
    using enum soap::TParamDirection;
    EXPECT_EQ(params,
              (std::vector<std::pair<std::string, soap::TParamDirection>>{{"ProviderName", In},
                                                                          {"Count", In},
                                                                          {"Options", In},
                                                                          {"CommandText", In},
                                                                          {"Params", InOut},
                                                                          {"OwnerData", InOut},
                                                                          {"RecsOut", Out}}));
    // A null result type is a valid state, expected here for AS_Execute, so code that walks the
    // operations has to test for it before using the type.
    EXPECT_EQ(InvRegistry().Interface("ISDM").Operation("AS_Execute").ResultType(), nullptr);
    // Types are compared by the address of their description, which works only as long as TypeOf
    // gives the same object for a type each time.
    EXPECT_EQ(InvRegistry().Interface("ISDM").Operation("XmlArmazenado").ResultType(),
              &soap::TypeOf<std::uint8_t>());
    EXPECT_EQ(InvRegistry().Interface("ATMWebSvrPortType").Operation("averbaATM").Params().size(),
              49u);
    const soap::TOperationInfo& pontos =
        InvRegistry().Interface("ISMP").Operation("InserePontoSMP");
    // Guards the indexes 1 and 2 used below.
    ASSERT_EQ(pontos.Params().size(), 3u);
    EXPECT_EQ(pontos.Params()[1].arrayItemName, "SMPPontoModeloIntegracao");
    EXPECT_EQ(pontos.Params()[2].type, &soap::TypeOf<std::int64_t>());
    // The result is described as an owning pointer to the class with the 2, the one that carries
    // the type, and not to its element class.
    EXPECT_EQ(pontos.ResultType(), &soap::TypeOf<std::unique_ptr<RetornoInserePontoSMP2>>());
}

TEST_F(RegistrationTest, TheMessageTypesEachModuleNames) {
    // Looks a type up and reduces its entry to module and XML name. For a type that is not
    // registered it records a failure with the type's name and returns two empty strings, so the
    // caller's comparison fails too instead of following a null pointer.
    const auto entry = [](const soap::TTypeInfo& type) {
        const soap::TRemotableTypeEntry* found = RemClassRegistry().Find(type);
        EXPECT_NE(found, nullptr) << type.Name();
        return found ? std::make_pair(found->module, found->xmlName)
                     : std::make_pair(std::string(), std::string());
    };
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(entry(CepStruct::StaticClassInfo()), P("WS_CEP", "CepStruct"));
    EXPECT_EQ(entry(soap::TypeOf<CepStructArray>()), P("WS_CEP", "CepStructArray"));
    EXPECT_EQ(entry(NFeStruct::StaticClassInfo()), P("WS_MDE", "NFeStruct"));
    EXPECT_EQ(entry(soap::TypeOf<NFeStructArray>()), P("WS_MDE", "NFeStructArray"));
    EXPECT_EQ(entry(requestTO::StaticClassInfo()), P("WS_PamCard", "requestTO"));
    EXPECT_EQ(entry(fieldTO::StaticClassInfo()), P("WS_PamCard", "fieldTO"));
    EXPECT_EQ(entry(soap::TypeOf<responseTO>()), P("WS_PamCard", "responseTO"));
    EXPECT_EQ(entry(soap::TypeOf<ObterDadosNFeResult>()),
              P("InvoiceCareServices1", "ObterDadosNFeResult"));
    EXPECT_EQ(entry(soap::TypeOf<ObterListagemNFeResult>()),
              P("InvoiceCareServices1", "ObterListagemNFeResult"));
    // The class with the 2 is registered under the schema's own name, without the digit.
    EXPECT_EQ(entry(BookingPortageRoutingInformation2::StaticClassInfo()),
              P("WSCargas", "BookingPortageRoutingInformation"));
    EXPECT_TRUE(RemClassRegistry().Find(Booking::StaticClassInfo())->isElement);
    EXPECT_EQ(RemClassRegistry().Find(Booking2::StaticClassInfo())->ns,
              "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga");
    EXPECT_EQ(entry(soap::TypeOf<ArrayOfSMPPontoModeloIntegracao>()),
              P("ApisulLog", "ArrayOfSMPPontoModeloIntegracao"));

    // The members of the RPC structures, in order.
    std::vector<std::string> members;
    // Collects the names in the order the class declares them; the comparison below is of whole
    // vectors, so a moved member fails as well as a missing one.
    for (const auto& property : NFeStruct::StaticClassInfo().Properties()) {
        members.push_back(property.name);
        EXPECT_EQ(property.discipline, soap::TMemberDiscipline::Rpc);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"chave", "situacao", "serie", "dtautorizacao",
                                                 "dtemissao", "dtcancelamento", "docdestinatario",
                                                 "nomedestinatario", "cnpj", "nnf", "codnf",
                                                 "xmldestinatario", "eventos", "email"}));
    EXPECT_EQ(NFeStruct::StaticClassInfo().FindProperty("eventos")->type,
              &soap::TypeOf<std::int32_t>());
    EXPECT_EQ(CepStruct::StaticClassInfo().Properties().size(), 6u);
    for (const auto& property : requestTO::StaticClassInfo().Properties())
        EXPECT_EQ(property.discipline, soap::TMemberDiscipline::Optional) << property.name;
}

TEST_F(RegistrationTest, TheApisulLogTypesInheritAsTheSchemaExtends) {
    // Holds references, so the descriptions must outlive the table.
    // SMPPontoReprogramacaoModeloIntegracao2 appears twice, with its parent and with its
    // grandparent, to show that inheritance is followed over more than one step. The last row
    // covers the step from an element class to its type class.
    const struct {
        const soap::TClassInfo& type;
        const soap::TClassInfo& base;
    } chains[] = {
        {SMPModeloIntegracao2::StaticClassInfo(), BaseModeloIntegracao2::StaticClassInfo()},
        {PreSMPModeloIntegracao2::StaticClassInfo(), BaseModeloIntegracao2::StaticClassInfo()},
        {SMPPontoReprogramacaoModeloIntegracao2::StaticClassInfo(),
         SMPPontoModeloIntegracao2::StaticClassInfo()},
        {SMPPontoReprogramacaoModeloIntegracao2::StaticClassInfo(),
         BaseModeloIntegracao2::StaticClassInfo()},
        {RetornoInsereSMP2::StaticClassInfo(), RetornoModelo2::StaticClassInfo()},
        {RetornoMensagemModelo2::StaticClassInfo(), RetornoModelo2::StaticClassInfo()},
        {SMPModeloIntegracao::StaticClassInfo(), SMPModeloIntegracao2::StaticClassInfo()},
    };
    for (const auto& chain : chains) {
        EXPECT_TRUE(chain.type.InheritsFrom(chain.base)) << chain.type.Name();
        // The reverse question must be answered no; otherwise a check that merely found the two
        // classes related would pass.
        EXPECT_FALSE(chain.base.InheritsFrom(chain.type)) << chain.type.Name();
    }
    // Every registered type of the module is in the types' namespace, here the interface's.
    for (const auto* entry : RemClassRegistry().ModuleEntries("ApisulLog"))
        EXPECT_EQ(entry->ns, "http://tempuri.org/") << entry->xmlName;
    // KORVU_WCF_TYPE is used 27 times in ApisulLog.h and each use declares two classes, T2 and T;
    // the 1 is the array of points. That makes 55, and a new schema type raises the 27 by one.
    EXPECT_EQ(RemClassRegistry().ModuleEntries("ApisulLog").size(), 2 * 27 + 1u);
}

TEST_F(RegistrationTest, UnloadingTakesEveryRegistrationOut) {
    UnloadWebServiceDefinitions();
    // After unloading, asking for a registry throws rather than giving an empty one, so a caller
    // that comes too early or too late is told at once.
    EXPECT_THROW(InvRegistry(), EInvalidOperation);
    EXPECT_THROW(RemClassRegistry(), EInvalidOperation);
}

// Uses plain TEST because it needs settings other than the fixture's, and therefore has to load
// and unload by itself.
TEST(WebServiceSettings, ProviderValuesHaveNoDefault) {
    // The settings are a temporary that is gone after this statement, so the registrations must
    // not refer to it later.
    LoadWebServiceDefinitions(TWebServiceSettings());
    EXPECT_EQ(InvRegistry().Interface("ICargas").Namespace(), "http://tempuri.org/");
    EXPECT_EQ(InvRegistry().Interface("WSTransacional").Namespace(), "");
    // Without an address the action is wholly empty, not "/Autenticar": the operation's name is
    // not appended to a missing prefix.
    EXPECT_EQ(InvRegistry().Interface("SiviraFullWebServiceSoap").SoapAction("Autenticar"), "");
    // The checks above are EXPECTs, so a failed one still gets here and the definitions do not
    // leak into the next test.
    UnloadWebServiceDefinitions();

    // Written as try and catch because the message matters too: it must name the key to add and
    // the settings file to add it to. The lookup works on the settings alone, with no definitions
    // loaded.
    try {
        Deployment().Url("ISDMCep");
        FAIL() << "an address that is not set was answered";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), "The address of the service ISDMCep is not set: add "
                                             "ISDMCep.Url=... to " +
                                                 WebServiceSettingsPath());
    }
    EXPECT_EQ(Deployment().Url("SiviraFullWebServiceSoap"),
              "http://sivira.example.com/SiviraFullWebService.asmx");
}

// Runs the file reader over files that differ in permissions, kind and content. A refused file
// must yield no settings and exactly one warning, while a missing one yields no settings and no
// warning.
TEST(WebServiceSettings, AreReadFromTheirFileUnlessOthersCanChangeIt) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("korvu-webservices-" + std::to_string(::getpid()));
    // Clears what a run with the same process id may have left, since a failed ASSERT in the loop
    // returns before the removal at the end.
    fs::remove_all(folder);
    fs::create_directories(folder / "shared" / "korvu");
    const std::string path = (folder / "webservices.conf").string();
    // Sits two levels below "shared", and only "shared" is later opened to others. The reader
    // therefore has to look at folders above the file's immediate one to give the expected
    // warning.
    const std::string inShared = (folder / "shared" / "korvu" / "webservices.conf").string();
    // Three lines in one: a comment, an entry with blanks around key and value that must read as
    // exactly "urn:provider", and a line without an equals sign, which must pass without a
    // warning.
    const char* text = "# deployment\n  WSTransacional.Namespace = urn:provider  \nnonsense\n";
    // The unnamed stream is closed at the end of the statement, so the text is on disk before any
    // case reads it.
    std::ofstream(path) << text;
    std::ofstream(inShared) << text;

    // The cases run in this order on one folder, and those that use `path` itself set its mode
    // first, so the result does not depend on the umask. Opening a FIFO for reading normally
    // blocks until a writer comes, so a reader that waited would hang the test here. In the
    // byte-order-mark case, the three leading bytes would become part of the key if they were not
    // skipped, and the namespace would come back empty.
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::string file;
        std::string ns;
        std::string warning; // the start of the one warning, or none
    } cases[] = {
        {"private", [&] { ::chmod(path.c_str(), 0600); }, path, "urn:provider", ""},
        {"readable by others", [&] { ::chmod(path.c_str(), 0644); }, path, "urn:provider", ""},
        {"missing", [] {}, path + ".missing", "", ""},
        {"writable by others", [&] { ::chmod(path.c_str(), 0666); }, path, "",
         "The settings file " + path + " can be changed by other users"},
        {"in a folder others can change", [&] { ::chmod((folder / "shared").c_str(), 0777); },
         inShared, "", "The folder " + (folder / "shared").string() + " of the settings file"},
        {"a folder, not a file", [&] { fs::create_directory(path + ".d"); }, path + ".d", "",
         "The settings file " + path + ".d cannot be read"},
        {"a FIFO, read without waiting for a writer",
         [&] { ::mkfifo((path + ".fifo").c_str(), 0600); }, path + ".fifo", "",
         "The settings file " + path + ".fifo cannot be read (it is not a regular file)"},
        {"after a byte-order mark",
         [&] { std::ofstream(path + ".bom") << "\xEF\xBB\xBFWSTransacional.Namespace=urn:bom\n"; },
         path + ".bom", "urn:bom", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the read, as it sets the mode or creates the file that the case is
        // about.
        c.prepare();
        const TWebServiceSettingsRead read = ReadWebServiceSettingsFile(c.file);
        EXPECT_EQ(read.settings.Namespace("WSTransacional"), c.ns);
        if (c.warning.empty()) {
            EXPECT_TRUE(read.warnings.empty());
        } else {
            // Stops before warnings[0] is read from an empty list, and also rejects a second
            // warning.
            ASSERT_EQ(read.warnings.size(), 1u);
            // rfind with position 0 can match only at the start, so it gives 0 when the warning
            // begins with the expected text and npos otherwise. The rest of the wording stays free
            // to change.
            EXPECT_EQ(read.warnings[0].rfind(c.warning, 0), 0u) << read.warnings[0];
        }
    }
    ::chmod((folder / "shared").c_str(), 0700);
    fs::remove_all(folder);
}

} // namespace
} // namespace korvu::webservices
