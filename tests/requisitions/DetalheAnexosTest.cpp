// The attachments ("Anexos") and the service order of the requisition detail screen.

#include "tests/requisitions/DetalheFixture.h"

#include "platform/core/Files.h"
#include "platform/db/trace/SqlTrace.h"

#include <QTabBar>
#include <QTest>

#include <filesystem>
#include <map>
#include <optional>

#include <unistd.h>

namespace korvu::testing {
namespace {

/// A folder of the test's own, removed with everything in it when it goes.
class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (std::filesystem::temp_directory_path() / "korvu-teste-XXXXXX");
        if (::mkdtemp(modelo.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        path_ = modelo;
    }
    ~PastaTemporaria() {
        std::error_code erro;
        std::filesystem::remove_all(path_, erro);
    }
    const std::filesystem::path& Path() const { return path_; }
    /// Writes a file of the folder (subfolders created) and returns its path.
    std::string Arquivo(const std::string& nome, const Bytes& conteudo) const {
        const std::filesystem::path caminho = path_ / nome;
        std::filesystem::create_directories(caminho.parent_path());
        WriteFileBytes(caminho.string(), conteudo);
        return caminho.string();
    }

private:
    std::filesystem::path path_;
};

Bytes Texto(const std::string& texto) {
    return Bytes(texto.begin(), texto.end());
}

/// Clicks the tab of the page.
void ClicaAba(TPageControl& paginas, TTabSheet* aba) {
    auto* barra = paginas.Widget()->findChild<QTabBar*>();
    ASSERT_NE(barra, nullptr);
    for (int i = 0; i < barra->count(); ++i)
        if (paginas.Pages(i) == aba)
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    ASSERT_EQ(paginas.ActivePage(), aba);
}

/// Clicks the middle of a cell of the grid.
void ClicaCelula(TGrid& grid, int coluna, int linha) {
    const TRect cell = grid.CellRect(coluna, linha);
    ASSERT_GT(cell.Width(), 0) << "cell " << coluna << "," << linha << " is not in view";
    QTest::mouseClick(grid.Widget(), Qt::LeftButton, {},
                      QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
}

class AnexosTest : public DetalheTest {
protected:
    void SetUp() override {
        DetalheTest::SetUp();
        if (IsSkipped())
            return;
        temporaria = std::make_unique<PastaTemporaria>();
        Scripted().SetTempFolder((temporaria->Path() / "tmp").string());
        std::filesystem::create_directory(temporaria->Path() / "tmp");
    }
    void TearDown() override {
        temporaria.reset();
        DetalheTest::TearDown();
    }

    /// The attachments of a requisition as stored: id -> column.
    std::map<int, std::string> Anexos(int numero, const std::string& coluna) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT ID_SOLICITACAO_COMPRA_ANEXOS, " + coluna +
                    " FROM korvu_mat.solicitacao_compra_anexos WHERE NUMERO_SOLICITACAO = " +
                    std::to_string(numero));
        std::map<int, std::string> anexos;
        for (q.Open(); !q.Eof(); q.Next())
            anexos[q.Fields(0).AsInteger()] = q.Fields(1).AsString();
        return anexos;
    }
    Bytes Conteudo(int id) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT ANEXO FROM korvu_mat.solicitacao_compra_anexos "
                    "WHERE ID_SOLICITACAO_COMPRA_ANEXOS = " +
                    std::to_string(id));
        q.Open();
        return q.Fields(0).AsBytes();
    }
    /// The private folder the attachments are viewed from.
    std::filesystem::path Privada() const {
        return temporaria->Path() / "tmp" /
               (std::string(Detalhe::kAnexosPasta) + std::to_string(::getuid()));
    }
    /// Adds the file (or cancels the dialog) with the button.
    void Adiciona(const std::optional<std::string>& arquivo) {
        Scripted().ExpectOpenFile(arquivo);
        ui::testing::Click(*D().B_AdicionaAnexo);
    }
    int AnexoAtual() {
        return D().Q_Anexos->FieldByName("ID_SOLICITACAO_COMPRA_ANEXOS").AsInteger();
    }

    std::unique_ptr<PastaTemporaria> temporaria;
};

// Requisition 2303 holds two files. Adding one stores it and leaves it current for its
// description;
// cancelling the dialog only reads the grid again; the description and the unticked flag are
// in the table at once; deleting asks first and removes only that row.
TEST_P(AnexosTest, AddDescribeUntickAndDeleteAttachments) {
    Bytes binario = Texto("PK\x03\x04");
    for (int i = 0; i < 300; ++i)
        binario.push_back(static_cast<unsigned char>(i % 256)); // NUL bytes included
    const std::string arquivo = temporaria->Arquivo("origem/desenho.bin", binario);
    Mostra();
    const std::map<int, std::string> antes = Anexos(2303, "NOME_ARQUIVO");
    ASSERT_EQ(antes.size(), 2u);
    int novo = 0;
    Altera(2303, {[&](TCustomForm&) {
               Detalhe& d = D();
               ClicaAba(*d.PageControl1, d.TabSheet2);
               EXPECT_EQ(d.cxGrid5DBTableView1->RecordCount(), 2);

               Adiciona(std::nullopt);
               EXPECT_EQ(d.cxGrid5DBTableView1->RecordCount(), 2);
               EXPECT_EQ(Anexos(2303, "NOME_ARQUIVO"), antes);

               Adiciona(arquivo);
               EXPECT_EQ(d.cxGrid5DBTableView1->RecordCount(), 3);
               novo = AnexoAtual();
               EXPECT_EQ(d.Q_Anexos->State(), db::dsEdit) << "ready for the description";
               EXPECT_EQ(d.Q_Anexos->FieldByName("NOME_ARQUIVO").AsString(), "desenho.bin");

               // The description typed in the grid, then the flag unticked: both stored.
               d.cxGrid5->SetFocus();
               const int linha = d.Q_Anexos->RecNo() - 1;
               ClicaCelula(*d.cxGrid5, 0, linha);
               ui::testing::TypeText("Desenho da peça");
               SendKey(VK_RETURN);
               ClicaCelula(*d.cxGrid5, 2, linha);
               EXPECT_EQ(Anexos(2303, "OBSERVACAO")[novo], "Desenho da peça");
               EXPECT_EQ(Anexos(2303, "ENVIAR_FORNECEDOR")[novo], "0");
               EXPECT_FALSE(d.Q_Anexos->UpdatesPending());

               // Ctrl+Del on it: No keeps it, Yes removes it alone.
               d.cxGrid5->SetFocus();
               Scripted().ExpectBox(mrNo);
               SendKey(VK_DELETE, {ssCtrl});
               EXPECT_EQ(Anexos(2303, "NOME_ARQUIVO").size(), 3u);
               Scripted().ExpectBox(mrYes);
               SendKey(VK_DELETE, {ssCtrl});
               SendKey(VK_ESCAPE);
           }});
    ASSERT_EQ(Scripted().Boxes().size(), 2u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, "Deseja excluir o arquivo?");
    EXPECT_EQ(Scripted().Boxes()[0].Type, mtConfirmation);
    EXPECT_EQ(Anexos(2303, "NOME_ARQUIVO"), antes);
    EXPECT_TRUE(Anexos(2303, "ANEXO").count(novo) == 0);

    // Two files of one name, the second of 5 MB, are both kept byte for byte, with the user,
    // the server's day and "send to supplier"; viewing each writes it over the other's copy.
    Bytes grande(5 * 1024 * 1024);
    for (std::size_t i = 0; i < grande.size(); ++i)
        grande[i] = static_cast<unsigned char>((i * 7919) >> 5);
    const std::string outro = temporaria->Arquivo("outra/desenho.bin", grande);
    int primeiro = 0, segundo = 0;
    std::vector<Bytes> vistos;
    // The server's day as the files are added (the next one too, should midnight come meanwhile).
    const auto hoje = [&] { return database->Value("SELECT TRUNC(SYSDATE) FROM DUAL"); };
    const std::string diaAntes = hoje();
    Altera(2303, {[&](TCustomForm&) {
               Detalhe& d = D();
               ClicaAba(*d.PageControl1, d.TabSheet2);
               Adiciona(arquivo);
               primeiro = AnexoAtual();
               Adiciona(outro);
               segundo = AnexoAtual();
               const int campo = d.Q_Anexos->FieldByName("ID_SOLICITACAO_COMPRA_ANEXOS").Index();
               for (const int id : {segundo, primeiro, segundo}) {
                   for (int linha = 0; linha < d.Q_Anexos->FetchedRowCount(); ++linha)
                       if (d.Q_Anexos->RowValue(linha, campo).AsInteger() == id)
                           ClicaCelula(*d.cxGrid5, 1, linha);
                   ASSERT_EQ(AnexoAtual(), id);
                   ui::testing::Click(*d.B_VisualizaAnexo);
                   vistos.push_back(ReadFileBytes(Scripted().OpenedFiles().back()));
               }
               SendKey(VK_ESCAPE);
           }});
    const std::string diaDepois = hoje();
    EXPECT_EQ(vistos, (std::vector<Bytes>{grande, binario, grande}));
    ASSERT_EQ(Scripted().OpenedFiles().size(), 3u);
    EXPECT_EQ(Scripted().OpenedFiles()[0], Scripted().OpenedFiles()[1]) << "one copy per name";
    EXPECT_EQ(Conteudo(primeiro), binario);
    EXPECT_EQ(Conteudo(segundo), grande);
    for (const int id : {primeiro, segundo}) {
        EXPECT_EQ(Anexos(2303, "NOME_ARQUIVO")[id], "desenho.bin");
        EXPECT_EQ(Anexos(2303, "ENVIAR_FORNECEDOR")[id], "1");
        EXPECT_EQ(Anexos(2303, "USUARIO")[id], database->Value("SELECT USER FROM DUAL"));
        const std::string dia = Anexos(2303, "DATA")[id];
        EXPECT_TRUE(dia == diaAntes || dia == diaDepois) << dia << " " << diaAntes;
        EXPECT_EQ(Anexos(2303, "OBSERVACAO")[id], "");
    }
}

// Viewing writes the stored bytes into the user's private folder (0700) under the name part of
// the stored name, whatever folders that name tries to reach, replacing an earlier copy (and a
// link planted in its place, never followed), and hands it to the desktop.
TEST_P(AnexosTest, ViewingWritesInsideThePrivateFolderOnly) {
    const Bytes fora = Texto("do not touch");
    const std::string alvo = temporaria->Arquivo("fora/alvo.txt", fora);
    Mostra();
    const auto visualiza = [&](const std::string& nomeGuardado, const Bytes& conteudo,
                               bool abre = true) {
        database->Run("UPDATE korvu_mat.solicitacao_compra_anexos SET NOME_ARQUIVO = '" +
                      nomeGuardado + "' WHERE ID_SOLICITACAO_COMPRA_ANEXOS = 1");
        std::string aberto;
        Altera(2301, {[&](TCustomForm&) {
                   Detalhe& d = D();
                   ClicaAba(*d.PageControl1, d.TabSheet2);
                   d.Q_Anexos->Edit(); // the grid's editing does not stop the viewer
                   d.Q_Anexos->FieldByName("ANEXO").SetAsBytes(conteudo);
                   const std::size_t antes = Scripted().OpenedFiles().size();
                   ui::testing::Click(*d.B_VisualizaAnexo);
                   EXPECT_EQ(Scripted().OpenedFiles().size(), antes + (abre ? 1 : 0));
                   if (Scripted().OpenedFiles().size() > antes)
                       aberto = Scripted().OpenedFiles().back();
                   d.Q_Anexos->Cancel();
                   SendKey(VK_ESCAPE);
               }});
        return std::filesystem::path(aberto);
    };
    const struct {
        const char* guardado;
        const char* escrito;
    } casos[] = {
        {"especificacao.txt", "especificacao.txt"}, {"../../x", "x"}, {"/etc/passwd", "passwd"},
        {"..\\..\\windows\\y.doc", "y.doc"},        {"..", "anexo"},  {"pasta/", "anexo"},
    };
    for (const auto& caso : casos) {
        const Bytes conteudo = Texto(std::string("conteúdo de ") + caso.guardado);
        const std::filesystem::path aberto = visualiza(caso.guardado, conteudo);
        EXPECT_EQ(aberto, Privada() / caso.escrito) << caso.guardado;
        EXPECT_EQ(ReadFileBytes(aberto.string()), conteudo) << caso.guardado;
    }
    EXPECT_EQ(std::filesystem::status(Privada()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // Two files of one name: viewing one replaces the other's copy; a link planted in the
    // copy's place is replaced, its target untouched.
    std::filesystem::remove(Privada() / "x");
    std::filesystem::create_symlink(alvo, Privada() / "x");
    const std::filesystem::path aberto = visualiza("x", Texto("o segundo"));
    EXPECT_FALSE(std::filesystem::is_symlink(aberto));
    EXPECT_EQ(ReadFileBytes(aberto.string()), Texto("o segundo"));
    EXPECT_EQ(ReadFileBytes(alvo), fora);

    // A private folder someone replaced with a link is refused with a message.
    std::filesystem::remove_all(Privada());
    std::filesystem::create_directory_symlink(temporaria->Path() / "fora", Privada());
    Scripted().ExpectBox(mrOk);
    visualiza("y", Texto("nunca escrito"), false);
    ASSERT_FALSE(Scripted().Boxes().empty());
    EXPECT_NE(Scripted().Boxes().back().Text.find("não é uma pasta particular"), std::string::npos)
        << Scripted().Boxes().back().Text;
    EXPECT_FALSE(std::filesystem::exists(temporaria->Path() / "fora" / "y"));
}

// A file over the limit is refused with a message and nothing is stored; the limit itself is
// accepted. (Sparse files: nothing is written to disk.)
TEST_P(AnexosTest, AFileOverTheLimitIsRefused) {
    const auto esparso = [&](const std::string& nome, std::uintmax_t tamanho) {
        const std::string caminho = temporaria->Arquivo(nome, {});
        std::filesystem::resize_file(caminho, tamanho);
        return caminho;
    };
    const std::string grande = esparso("grande.iso", Detalhe::kLimiteAnexo + 1);
    Mostra();
    Altera(2301, {[&](TCustomForm&) {
               ClicaAba(*D().PageControl1, D().TabSheet2);
               Scripted().ExpectOpenFile(grande);
               Scripted().ExpectBox(mrOk);
               ui::testing::Click(*D().B_AdicionaAnexo);
               EXPECT_EQ(D().cxGrid5DBTableView1->RecordCount(), 1);
               SendKey(VK_ESCAPE);
           }});
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text,
              "O arquivo grande.iso tem 100,0 MB; um anexo pode ter no máximo 100 MB.");
    EXPECT_EQ(Scripted().Boxes()[0].Type, mtError);
    EXPECT_EQ(Anexos(2301, "NOME_ARQUIVO").size(), 1u);
}

// A new requisition is saved before its first attachment, which carries its year and number;
// the screen keeps the requisition in edit state, and a description still being typed when
// the screen closes is stored.
TEST_P(AnexosTest, ANewRequisitionIsSavedFirstAndAPendingDescriptionIsKeptOnClose) {
    const std::string arquivo = temporaria->Arquivo("orcamento.pdf", Texto("%PDF-1.4"));
    Mostra();
    const int numero = ProximoNumero();
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        DigitaSolicitacao(d);
        ClicaAba(*d.PageControl1, d.TabSheet2);
        Adiciona(arquivo);
        EXPECT_EQ(VarToStr(Gravado("MARCA", numero)), "Gerdau") << "saved first";
        EXPECT_EQ(Q().State(), db::dsEdit);
        EXPECT_EQ(d.cxGrid5DBTableView1->RecordCount(), 1);
        d.cxGrid5->SetFocus();
        ClicaCelula(*d.cxGrid5, 0, 0);
        ui::testing::TypeText("Orçamento do fornecedor");
        SendKey(VK_ESCAPE);
    }});
    EXPECT_FALSE(D().Visible());
    EXPECT_TRUE(Scripted().Boxes().empty());
    const std::map<int, std::string> anexos = Anexos(numero, "OBSERVACAO");
    ASSERT_EQ(anexos.size(), 1u);
    EXPECT_EQ(anexos.begin()->second, "Orçamento do fornecedor");
    EXPECT_EQ(Anexos(numero, "ANO_SOLICITACAO").begin()->second,
              VarToStr(Gravado("ANO_SOLICITACAO", numero)));
}

// The service order: only a direct-application requisition names one; it must be open, and
// one closed after it was linked is refused when the edit is left again. F3 searches the open
// orders; a choice is stored and checked.
TEST_P(AnexosTest, TheServiceOrderMustBeOpenAndBelongsToDirectApplication) {
    Mostra();
    std::vector<TPesquisaGeracao2> pedidos;
    std::vector<double> listadas;
    Variant resposta = 5005.0;
    Seam<Variant(const TPesquisaGeracao2&)>::Override g2(
        D().PesquisaGlobal2, [&](const TPesquisaGeracao2& p) {
            pedidos.push_back(p);
            for (const double codigo : PrimeiraColuna(p.SQL))
                listadas.push_back(codigo);
            return resposta;
        });
    // Stock requisitions: the order cannot be typed.
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        EXPECT_FALSE(D().edtOrdemServico->Enabled());
        EXPECT_FALSE(D().btnOrdemServico->Enabled());
        SendKey(VK_ESCAPE);
    }});
    Altera(2301, {[&](TCustomForm&) {
               EXPECT_FALSE(D().edtOrdemServico->Enabled());
               EXPECT_EQ(D().edtOrdemServico->Color(), clBtnFace);
               SendKey(VK_ESCAPE);
           }});

    database->Run("UPDATE korvu_man.ordem_servico SET DATA_ENCERRAMENTO = SYSDATE "
                  "WHERE SEQUENCIAL_ORDEM_SERVICO = 5003");
    Scripted().ExpectBox(mrOk); // 5003 closed since
    Scripted().ExpectBox(mrOk); // 5001 closed
    Scripted().ExpectBox(mrOk); // nor 50027, typed as 5002,7
    Scripted().ExpectBox(mrNo); // leaving without saving
    Altera(2303, {[&](TCustomForm&) {
                      Detalhe& d = D();
                      EXPECT_TRUE(d.edtOrdemServico->Enabled());
                      EXPECT_EQ(d.txtOrdemServico->Caption(),
                                "Manutenção corretiva do compressor de ar nº 2");
                      d.edtOrdemServico->SetFocus();
                      SendKey(VK_TAB);
                  },
                  [&](TCustomForm&) {
                      Detalhe& d = D();
                      EXPECT_EQ(FocusedControl(), d.edtOrdemServico);
                      EXPECT_EQ(d.txtOrdemServico->Caption(), "");
                      EXPECT_EQ(d.edtOrdemServico->Text(), "5003") << "the number stays";
                      Digita(d.edtOrdemServico, "5001");
                      SendKey(VK_TAB);
                  },
                  [&](TCustomForm&) {
                      Detalhe& d = D();
                      // An order's number is a whole number: the comma is not taken.
                      db::ScopedMemoryTrace trace;
                      Digita(d.edtOrdemServico, "5002,7");
                      EXPECT_EQ(d.edtOrdemServico->Text(), "50027");
                      SendKey(VK_TAB);
                      std::vector<std::string> procuradas;
                      for (const db::TraceEntry& e : trace.Entries())
                          if (e.statement.find("ordem_servico") != std::string::npos)
                              for (const db::TraceParameter& p : e.parameters)
                                  procuradas.push_back(p.value);
                      EXPECT_EQ(procuradas, std::vector<std::string>{"50027"});
                      EXPECT_EQ(FocusedControl(), d.edtOrdemServico);
                      EXPECT_EQ(d.txtOrdemServico->Caption(), "");
                  },
                  [&](TCustomForm&) {
                      Detalhe& d = D();
                      Digita(d.edtOrdemServico, "5002");
                      SendKey(VK_TAB);
                      EXPECT_EQ(d.txtOrdemServico->Caption(),
                                "Troca de rolamentos da ponte rolante nº 1");
                      d.edtOrdemServico->SetFocus();
                      SendKey(VK_F3);
                      EXPECT_EQ(Q().FieldByName("SEQUENCIAL_ORDEM_SERVICO").AsInteger(), 5005);
                      EXPECT_EQ(d.txtOrdemServico->Caption(),
                                "Reforma do isolamento da câmara fria 2");
                      SendKey(VK_ESCAPE);
                  }});
    ASSERT_EQ(Scripted().Boxes().size(), 5u);
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(Scripted().Boxes()[i].Text, "Ordem de Serviço Inexistente ou Encerrada!");
        EXPECT_EQ(Scripted().Boxes()[i].Type, mtError);
    }
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].SQL, Detalhe::kSqlPesquisaOrdemServico);
    EXPECT_EQ(pedidos[0].ResultField, 1);
    EXPECT_EQ(pedidos[0].DefaultField, 1);
    EXPECT_EQ(pedidos[0].DefaultOperator, 1);
    EXPECT_EQ(listadas, (std::vector<double>{5005, 5002})) << "open ones, newest first";
}

// A change of an attachment the database refuses is reported, and the row shows what is stored
// again, with nothing left pending.
TEST_P(AnexosTest, ARefusedChangeOfAnAttachmentPutsTheRowBack) {
    database->RunNative(
        "CREATE TRIGGER TR_TESTE_ANEXO BEFORE UPDATE ON korvu_mat__solicitacao_compra_anexos "
        "WHEN NEW.OBSERVACAO = 'Recusada' BEGIN "
        "SELECT RAISE(ABORT, 'ORA-20998: descrição recusada'); END;",
        "CREATE FUNCTION korvu_mat.tr_teste_anexo() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN RAISE EXCEPTION 'ORA-20998: descrição recusada'; END $$; "
        "CREATE TRIGGER TR_TESTE_ANEXO BEFORE UPDATE ON korvu_mat.solicitacao_compra_anexos "
        "FOR EACH ROW WHEN (NEW.OBSERVACAO = 'Recusada') "
        "EXECUTE FUNCTION korvu_mat.tr_teste_anexo()");
    Mostra();
    const std::map<int, std::string> antes = Anexos(2301, "OBSERVACAO");
    Altera(2301, {[&](TCustomForm&) {
                      Detalhe& d = D();
                      ClicaAba(*d.PageControl1, d.TabSheet2);
                      d.cxGrid5->SetFocus();
                      ClicaCelula(*d.cxGrid5, 0, 0);
                      ui::testing::TypeText("Recusada");
                      SendKey(VK_RETURN);
                      Scripted().ExpectBox(mrOk); // the database's refusal
                      ClicaCelula(*d.cxGrid5, 2, 0);
                  },
                  [&](TCustomForm&) {
                      Detalhe& d = D();
                      EXPECT_FALSE(d.Q_Anexos->UpdatesPending());
                      EXPECT_EQ(d.Q_Anexos->FieldByName("OBSERVACAO").AsString(),
                                antes.begin()->second);
                      EXPECT_EQ(d.Q_Anexos->FieldByName("ENVIAR_FORNECEDOR").AsString(), "1");
                      SendKey(VK_ESCAPE);
                  }});
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_NE(Scripted().Boxes()[0].Text.find("descrição recusada"), std::string::npos)
        << Scripted().Boxes()[0].Text;
    EXPECT_EQ(Anexos(2301, "OBSERVACAO"), antes);
    EXPECT_EQ(Anexos(2301, "ENVIAR_FORNECEDOR").begin()->second, "1");
}

INSTANTIATE_TEST_SUITE_P(, AnexosTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu::testing
