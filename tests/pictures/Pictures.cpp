// The pictures of docs/ that only show a screen: a new requisition being typed, an approved one,
// the attachments of a requisition, and the second-generation look-up after a search. Each is
// taken on a fresh demo database of the embedded engine into the test output folder
// (KORVU_TEST_OUTPUT), driven as the user drives the screen; scripts/pictures runs this
// program and copies what it took into docs/.

#include "dialogs/C_PesquisaGlobal2.h"
#include "tests/dialogs/DialogTest.h"
#include "tests/requisitions/DetalheFixture.h"

#include <filesystem>

namespace korvu::testing {
namespace {

/// Saves the picture and checks that the file is there.
void Fotografa(TCustomForm& form, const std::string& nome) {
    EXPECT_TRUE(std::filesystem::exists(ui::testing::SavePng(form, nome))) << nome;
}

class DetalhePictures : public DetalheTest {};

// A new requisition being typed, and an approved one (locked), both with the account box.
TEST_P(DetalhePictures, ANewAndAnApprovedRequisition) {
    Configura("PLANO_CONTAS_UNIFICADO", 0); // the account box on both pictures
    Mostra();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        DigitaSolicitacao(D());
        D().DBEdit3->SetFocus();
        Fotografa(D(), "detail-new");
        SendKey(VK_ESCAPE);
    }});
    Altera(2305, {[&](TCustomForm&) {
               Fotografa(D(), "detail-approved");
               SendKey(VK_ESCAPE);
           }});
}

// The "Anexos" page of requisition 2303, which holds two files.
TEST_P(DetalhePictures, TheAttachmentsOfARequisition) {
    Mostra();
    Altera(2303, {[&](TCustomForm&) {
               ui::testing::ClickTab(*D().PageControl1, 1);
               Fotografa(D(), "detail-attachments");
               SendKey(VK_ESCAPE);
           }});
}

INSTANTIATE_TEST_SUITE_P(, DetalhePictures, ::testing::Values(Engine::Sqlite), EngineTestName);

class PesquisaPictures : public DialogTest {};

// The material look-up after a search for "zincad", sorted by its first column.
TEST_F(PesquisaPictures, TheSecondGenerationAfterASearch) {
    auto f = MakeComponent<TF_PesquisaGlobal2>();
    ModalHook hook([&](TCustomForm&) {
        Digita(*f->Word_Search, "zincad");
        SendKey(VK_RETURN);
        ClicaTitulo(*f->DBGrid1, 1);
        Fotografa(*f, "search2");
        SendKey(VK_ESCAPE);
    });
    f->Open("select codigo_material \"Código\", nome \"Descrição\" from korvu_mat.material", 1, 2,
            1, pgWordSearch);
}

} // namespace
} // namespace korvu::testing
