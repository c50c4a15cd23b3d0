// SPDX-License-Identifier: GPL-3.0-or-later
#include "seteditor/frmSetEditor.h"

#include "audio/Microphone.h"
#include "audio/VoiceTrim.h"
#include "cardsets/SetPlay.h"
#include "game/Sound.h"
#include "errors/Dialogs.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "pictures/DialogGrowth.h"
#include "pictures/MotifNames.h"
#include "pictures/PhotoCardSet.h"
#include "cardsets/ImportSet.h"
#include "seteditor/SetPrint.h"
#include "seteditor/frmImportPreview.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLocale>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace quendo {

namespace {

// These are the table's column order, matching the header labels set in buildControls.
enum Column { PictureColumn, WordColumn, TranslationColumn, RecordingColumn };
constexpr int kIconSide = 48;
// The languages a set's words may be in, as the game names them; the first is none.
const std::array<const char*, 5> kTags = {"de", "en", "it", "es", "fr"};
// Each tag's display name is looked up as text::LanguageGerman plus this offset.
constexpr std::array<int, 5> kTagNames = {0, 1, 2, 3, 4}; // offsets from text::LanguageGerman

QPushButton* button(QWidget* parent, int textId, const char* name)
{
    auto* b = new QPushButton(GetLang(textId), parent);
    b->setObjectName(QLatin1String(name));
    // Not auto-default, so a focused side button does not become the one Enter presses.
    b->setAutoDefault(false);
    return b;
}

QComboBox* languageBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    // The first entry carries an empty tag. showSet falls back to it when a set's language is not
    // in the list.
    box->addItem(GetLang(text::SetNoLanguage), QString());
    for (std::size_t i = 0; i < kTags.size(); ++i)
        box->addItem(GetLang(text::LanguageGerman + kTagNames[i]), QString::fromLatin1(kTags[i]));
    return box;
}

// Icons are cached by the picture's bytes, so redrawing the table after each edit does not decode
// every picture again. Pictures that fail to decode are cached as null icons too. When the cache
// grows past 2000 entries, it is emptied before the next insert.
QIcon cardIcon(const QByteArray& picture)
{
    static QHash<QByteArray, QIcon> icons;
    // No picture gives a null icon and is not cached.
    if (picture.isEmpty())
        return {};
    if (const auto it = icons.constFind(picture); it != icons.constEnd())
        return *it;
    const QImage image = sets::decodeCardPicture(picture, kIconSide);
    const QIcon icon = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
    if (icons.size() > 2000)
        icons.clear();
    icons.insert(picture, icon);
    return icon;
}

} // namespace

frmSetEditor::frmSetEditor(QWidget* parent, const QString& file) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetEditor"));
    setWindowTitle(GetLang(text::SetEditorTitle));
    // Each chooser is a replaceable hook, and every use checks it first. An empty result means
    // cancelled.
    choosePictures = [](QWidget* p) {
        return QFileDialog::getOpenFileNames(p, GetLang(text::SetAddPictures), QString(),
                                             QStringLiteral("*.jpg *.jpeg *.png *.bmp *.gif *.webp *.tif *.tiff"));
    };
    chooseFolder = [](QWidget* p) { return QFileDialog::getExistingDirectory(p, GetLang(text::SetAddFolder)); };
    choosePdf = [](QWidget* p) {
        return QFileDialog::getSaveFileName(p, GetLang(text::SetPrint), QString(), QStringLiteral("*.pdf"));
    };
    chooseList = [](QWidget* p) {
        return QFileDialog::getOpenFileName(p, GetLang(text::SetImportList), QString(),
                                            QStringLiteral("*.csv *.tsv *.txt"));
    };
    previewList = [](frmImportPreview& preview) { return preview.exec() == QDialog::Accepted; };
    chooseRecording = [](QWidget* p) {
        return QFileDialog::getOpenFileName(p, GetLang(text::SetRecordingFromFile), QString(),
                                            QStringLiteral("*.wav *.ogg *.oga *.opus"));
    };
    QString refused;
    if (!file.isEmpty()) {
        // A file that cannot be read leaves the editor on a new, empty set and keeps the reason to
        // show.
        const sets::ReadResult r = sets::readSetFile(file);
        if (r.problem == sets::Problem::None)
            m_edit = sets::SetEditing(r.set, file);
        else
            refused = sets::problemText(r);
    }
    m_microphone = makeMicrophone();
    if (m_microphone)
        m_microphone->finished = [this](const QByteArray& wav, const QString& problem) {
            recordingFinished(wav, problem);
        };
    // Widgets must exist before showSet fills them.
    buildControls();
    showSet(0);
    if (!m_microphone || !m_microphone->available())
        lblStatus->setText(GetLang(text::SetNoMicrophone));
    // Set last, so a refused file's reason replaces the no-microphone message.
    if (!refused.isEmpty())
        lblStatus->setText(refused);
}

frmSetEditor::~frmSetEditor()
{
    if (m_microphone)
        m_microphone->finished = nullptr;
}

void frmSetEditor::buildControls()
{
    auto* nameLabel = new QLabel(GetLang(text::SetName), this);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(kMotifNameLength);
    nameLabel->setBuddy(txtName);
    auto* wordsLabel = new QLabel(GetLang(text::SetWordLanguage), this);
    cmbWordLanguage = languageBox(this, "cmbWordLanguage");
    wordsLabel->setBuddy(cmbWordLanguage);
    auto* translationsLabel = new QLabel(GetLang(text::SetTranslationLanguage), this);
    cmbTranslationLanguage = languageBox(this, "cmbTranslationLanguage");
    translationsLabel->setBuddy(cmbTranslationLanguage);

    grdCards = new QTableWidget(0, 4, this);
    grdCards->setObjectName(QStringLiteral("grdCards"));
    grdCards->setAccessibleName(GetLang(text::SetCards));
    grdCards->setHorizontalHeaderLabels({GetLang(text::SetPicture), GetLang(text::SetWord),
                                         GetLang(text::SetTranslation), GetLang(text::SetRecording)});
    grdCards->setIconSize(QSize(kIconSide, kIconSide));
    // Rows are a little taller than the 48-pixel icons, so pictures are not clipped.
    grdCards->verticalHeader()->setDefaultSectionSize(kIconSide + 6);
    grdCards->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCards->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCards->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    grdCards->setTabKeyNavigation(false); // Tab leaves the table for the buttons
    grdCards->horizontalHeader()->setSectionResizeMode(WordColumn, QHeaderView::Stretch);
    grdCards->horizontalHeader()->setSectionResizeMode(TranslationColumn, QHeaderView::Stretch);
    grdCards->setColumnWidth(PictureColumn, kIconSide + 24);
    grdCards->setMinimumSize(520, 360);
    nameLabel->setTextFormat(Qt::PlainText);

    cmdAddPictures = button(this, text::SetAddPictures, "cmdAddPictures");
    cmdAddFolder = button(this, text::SetAddFolder, "cmdAddFolder");
    cmdAddCard = button(this, text::SetAddCard, "cmdAddCard");
    cmdImportList = button(this, text::SetImportList, "cmdImportList");
    cmdRemove = button(this, text::SetRemove, "cmdRemove");
    cmdUp = button(this, text::SetUp, "cmdUp");
    cmdDown = button(this, text::SetDown, "cmdDown");
    cmdRecord = button(this, text::SetRecord, "cmdRecord");
    cmdPlay = button(this, text::SetPlayRecording, "cmdPlay");
    prgLevel = new QProgressBar(this);
    prgLevel->setObjectName(QStringLiteral("prgLevel"));
    prgLevel->setAccessibleName(GetLang(text::SetMicrophoneLevel));
    prgLevel->setRange(0, 100);
    prgLevel->setValue(0);
    prgLevel->setTextVisible(false);
    prgLevel->setMaximumHeight(12);
    m_levelTimer = new QTimer(this);
    // The level meter updates every 50 ms while recording (showLevel).
    m_levelTimer->setInterval(50);
    connect(m_levelTimer, &QTimer::timeout, this, &frmSetEditor::showLevel);
    cmdRecording = button(this, text::SetRecordingFromFile, "cmdRecording");
    cmdNoRecording = button(this, text::SetNoRecording, "cmdNoRecording");
    cmdUndo = button(this, text::SetUndo, "cmdUndo");
    cmdSave = button(this, text::SetSave, "cmdSave");
    cmdClose = button(this, text::SetClose, "cmdClose");
    cmbPairs = new QComboBox(this);
    cmbPairs->setObjectName(QStringLiteral("cmbPairs"));
    cmbPaper = new QComboBox(this);
    cmbPaper->setObjectName(QStringLiteral("cmbPaper"));
    cmbPaper->addItem(QStringLiteral("A4"), int(Paper::A4));
    cmbPaper->addItem(QStringLiteral("Letter"), int(Paper::Letter));
    // Letter where the locale's paper is.
    const QLocale::Territory t = QLocale().territory();
    // Index 1 is Letter, chosen for the United States, Canada and Mexico. All other territories
    // start on A4.
    cmbPaper->setCurrentIndex(t == QLocale::UnitedStates || t == QLocale::Canada || t == QLocale::Mexico ? 1 : 0);
    cmbCardSize = new QComboBox(this);
    cmbCardSize->setObjectName(QStringLiteral("cmbCardSize"));
    // The item data is the card side in millimetres, which cmdPrint_Click passes to printSet.
    cmbCardSize->addItem(QStringLiteral("6 cm"), 60.0);
    cmbCardSize->addItem(QStringLiteral("4 cm"), 40.0);
    chkBacks = new QCheckBox(GetLang(text::SetBacks), this);
    chkBacks->setObjectName(QStringLiteral("chkBacks"));
    cmdPrint = button(this, text::SetPrint, "cmdPrint");
    auto* pairsLabel = new QLabel(GetLang(text::SetPairs), this);
    pairsLabel->setBuddy(cmbPairs);
    auto* paperLabel = new QLabel(GetLang(text::SetPaper), this);
    paperLabel->setBuddy(cmbPaper);
    auto* sizeLabel = new QLabel(GetLang(text::SetCardSize), this);
    sizeLabel->setBuddy(cmbCardSize);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);

    auto* head = new QGridLayout;
    head->addWidget(nameLabel, 0, 0);
    head->addWidget(txtName, 0, 1);
    head->addWidget(wordsLabel, 1, 0);
    head->addWidget(cmbWordLanguage, 1, 1);
    head->addWidget(translationsLabel, 2, 0);
    head->addWidget(cmbTranslationLanguage, 2, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdAddPictures, cmdAddFolder, cmdAddCard, cmdImportList, cmdRemove, cmdUp, cmdDown})
        side->addWidget(b);
    side->addSpacing(8);
    side->addWidget(cmdRecord);
    side->addWidget(prgLevel);
    for (QPushButton* b : {cmdPlay, cmdRecording, cmdNoRecording})
        side->addWidget(b);
    side->addSpacing(8);
    side->addWidget(cmdUndo);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(grdCards, 1);
    middle->addLayout(side);
    auto* print = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{pairsLabel, cmbPairs, paperLabel, cmbPaper, sizeLabel,
                                                          cmbCardSize, chkBacks, cmdPrint})
        print->addWidget(widget);
    print->addStretch();
    auto* foot = new QHBoxLayout;
    foot->addWidget(lblStatus, 1);
    foot->addWidget(cmdSave);
    foot->addWidget(cmdClose);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addLayout(middle, 1);
    all->addLayout(print);
    all->addLayout(foot);

    // textEdited fires only on typing, not on showSet's setText, so redisplaying never writes back
    // into the edit.
    connect(txtName, &QLineEdit::textEdited, this, [this](const QString& name) {
        m_edit.setName(name);
        updateButtons();
    });
    auto languages = [this] {
        m_edit.setLanguages(cmbWordLanguage->currentData().toString(), cmbTranslationLanguage->currentData().toString());
        updateButtons();
    };
    // activated, unlike currentIndexChanged, fires only for the user's choices, not when showSet
    // selects the set's languages.
    connect(cmbWordLanguage, &QComboBox::activated, this, languages);
    connect(cmbTranslationLanguage, &QComboBox::activated, this, languages);
    // Every setItem in showSet also emits cellChanged. cellEdited ignores these through m_showing.
    connect(grdCards, &QTableWidget::cellChanged, this, &frmSetEditor::cellEdited);
    connect(grdCards, &QTableWidget::currentCellChanged, this, [this] { updateButtons(); });
    connect(cmdAddPictures, &QPushButton::clicked, this, &frmSetEditor::cmdAddPictures_Click);
    connect(cmdAddFolder, &QPushButton::clicked, this, &frmSetEditor::cmdAddFolder_Click);
    connect(cmdAddCard, &QPushButton::clicked, this, &frmSetEditor::cmdAddCard_Click);
    connect(cmdImportList, &QPushButton::clicked, this, &frmSetEditor::cmdImportList_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmSetEditor::cmdRemove_Click);
    connect(cmdUp, &QPushButton::clicked, this, &frmSetEditor::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmSetEditor::cmdDown_Click);
    connect(cmdRecord, &QPushButton::clicked, this, &frmSetEditor::cmdRecord_Click);
    connect(cmdPlay, &QPushButton::clicked, this, &frmSetEditor::cmdPlay_Click);
    connect(cmdRecording, &QPushButton::clicked, this, &frmSetEditor::cmdRecording_Click);
    connect(cmdNoRecording, &QPushButton::clicked, this, &frmSetEditor::cmdNoRecording_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &frmSetEditor::cmdUndo_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmSetEditor::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmSetEditor::cmdPrint_Click);
    // Closing goes through closeEvent, which handles a running recording and unsaved changes.
    connect(cmdClose, &QPushButton::clicked, this, &frmSetEditor::close);
}

void frmSetEditor::showSet(int row)
{
    // While true, cellEdited ignores the cellChanged signals caused by rebuilding the rows.
    m_showing = true;
    const sets::CardSet& set = m_edit.set();
    txtName->setText(set.name);
    cmbWordLanguage->setCurrentIndex(std::max(0, cmbWordLanguage->findData(set.wordLanguage)));
    cmbTranslationLanguage->setCurrentIndex(std::max(0, cmbTranslationLanguage->findData(set.translationLanguage)));
    grdCards->setRowCount(int(set.cards.size()));
    for (int r = 0; r < set.cards.size(); ++r) {
        const sets::Card& c = set.cards.at(r);
        auto* picture = new QTableWidgetItem(cardIcon(c.picture), QString());
        // Picture and recording cells can be selected but not edited. They change only through the
        // side buttons.
        picture->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        picture->setData(Qt::AccessibleTextRole, GetLang(c.picture.isEmpty() ? text::SetNoPicture : text::SetPicture));
        grdCards->setItem(r, PictureColumn, picture);
        grdCards->setItem(r, WordColumn, new QTableWidgetItem(c.word));
        grdCards->setItem(r, TranslationColumn, new QTableWidgetItem(c.translation));
        auto* recording = new QTableWidgetItem(c.recording.isEmpty() ? QString() : QStringLiteral("\u266a"));
        recording->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        recording->setData(Qt::AccessibleTextRole,
                           GetLang(c.recording.isEmpty() ? text::SetNoRecordingYet : text::SetRecording));
        grdCards->setItem(r, RecordingColumn, recording);
    }
    if (!set.cards.isEmpty())
        grdCards->setCurrentCell(std::clamp(row, 0, int(set.cards.size()) - 1), WordColumn);
    m_showing = false;
    // This runs after m_showing is cleared, so the pair kinds and buttons reflect the finished
    // table.
    listPairKinds();
    updateButtons();
}

void frmSetEditor::listPairKinds()
{
    // The kinds the cards can print as pairs (a spoken word is printed as its word).
    const int chosen = cmbPairs->currentData().isValid() ? cmbPairs->currentData().toInt() : 0;
    cmbPairs->clear();
    for (int k = 0; k < kPairKinds; ++k)
        if (!sets::cardsPlaying(m_edit.set(), PairKind(k), true).isEmpty())
            cmbPairs->addItem(GetLang(text::PairKindPictures + k), k);
    cmbPairs->setCurrentIndex(std::max(0, cmbPairs->findData(chosen)));
}

int frmSetEditor::currentRow() const { return grdCards->currentRow(); }

void frmSetEditor::updateButtons()
{
    const int row = currentRow();
    const int count = int(m_edit.set().cards.size());
    // While a word is recorded, the cards stay as they are until it is in.
    const bool free = !recordingNow();
    const bool card = row >= 0 && row < count;
    const bool recorded = card && !m_edit.set().cards.at(row).recording.isEmpty();
    cmdRemove->setEnabled(free && card);
    cmdUp->setEnabled(free && card && row > 0);
    cmdDown->setEnabled(free && card && row + 1 < count);
    cmdRecord->setText(GetLang(free ? text::SetRecord : text::SetStopRecording));
    // During a recording the button stays on so it can stop it. Otherwise it needs a selected card
    // and a working microphone.
    cmdRecord->setEnabled(!free || (card && m_microphone && m_microphone->available()));
    prgLevel->setEnabled(!free);
    cmdPlay->setEnabled(free && recorded);
    cmdRecording->setEnabled(free && card);
    cmdNoRecording->setEnabled(free && recorded);
    // All four ways of adding cards stop at sets::kMaxCards.
    cmdAddPictures->setEnabled(free && count < sets::kMaxCards);
    cmdAddFolder->setEnabled(free && count < sets::kMaxCards);
    cmdAddCard->setEnabled(free && count < sets::kMaxCards);
    cmdImportList->setEnabled(free && count < sets::kMaxCards);
    cmdUndo->setEnabled(free && m_edit.canUndo());
    // A set never saved has no file, so it can be saved even before any change.
    cmdSave->setEnabled(free && (m_edit.modified() || m_edit.file().isEmpty()));
    cmdPrint->setEnabled(free && cmbPairs->count() > 0);
    grdCards->setEnabled(free);
}

bool frmSetEditor::recordingNow() const { return m_microphone && m_microphone->recording(); }

void frmSetEditor::cellEdited(int row, int column)
{
    if (m_showing)
        return;
    // A cell without an item reads as empty text. Edits to other columns change nothing in the set
    // but still refresh the controls.
    const QString typed = grdCards->item(row, column) ? grdCards->item(row, column)->text() : QString();
    if (column == WordColumn)
        m_edit.setWord(row, typed);
    else if (column == TranslationColumn)
        m_edit.setTranslation(row, typed);
    // A word or a translation may let the cards make another kind of pair.
    listPairKinds();
    updateButtons();
}

void frmSetEditor::addPictureFiles(const QStringList& files)
{
    QList<sets::Card> cards;
    QStringList skipped;
    for (const QString& path : files) {
        // Once the set would reach sets::kMaxCards, the remaining files are only listed as
        // skipped.
        if (m_edit.set().cards.size() + cards.size() >= sets::kMaxCards) {
            skipped << QFileInfo(path).fileName();
            continue;
        }
        PhotoProblem problem = PhotoProblem::Damaged;
        // Files that do not give a picture cell are skipped by name. The card's word is taken from
        // the file's name.
        const QImage cell = photoCell(path, sets::kPictureSide, problem);
        if (cell.isNull()) {
            skipped << QFileInfo(path).fileName();
            continue;
        }
        cards << sets::Card{sets::cardPicture(cell), cleanMotifName(photoCellName(path)), {}, {}};
    }
    const int first = int(m_edit.set().cards.size());
    // All new cards are appended in one call. showSet then selects the first of them, or the last
    // card if none was added.
    m_edit.appendCards(cards);
    showSet(first);
    // Lists every skipped file name, or clears the status when all were taken.
    lblStatus->setText(skipped.isEmpty() ? QString() : GetLang(text::SetPicturesSkipped).arg(skipped.join(QStringLiteral(", "))));
}

void frmSetEditor::cmdAddPictures_Click()
{
    if (choosePictures)
        addPictureFiles(choosePictures(this));
}

void frmSetEditor::cmdAddFolder_Click()
{
    const QString folder = chooseFolder ? chooseFolder(this) : QString();
    if (folder.isEmpty())
        return;
    QList<SkippedPhoto> notFiles;
    addPictureFiles(photoCandidates({folder}, notFiles));
}

void frmSetEditor::cmdAddCard_Click()
{
    // A card of an empty word is made to be typed into at once.
    const int row = m_edit.insertCard(currentRow() + 1, sets::Card{});
    showSet(row);
    grdCards->setFocus();
    grdCards->editItem(grdCards->item(row, WordColumn));
}

void frmSetEditor::cmdImportList_Click()
{
    const QString path = chooseList ? chooseList(this) : QString();
    if (path.isEmpty())
        return;
    QFile f(path);
    // A file that cannot be opened, or is larger than sets::kMaxListBytes, is refused with one of
    // the reasons from the list skippedRowText reads.
    if (!f.open(QIODevice::ReadOnly) || f.size() > sets::kMaxListBytes) {
        lblStatus->setText(GetLang(text::SetSkipReasons).split(QLatin1Char('|')).value(3));
        return;
    }
    // The room passed in is what is left below sets::kMaxCards, so the preview never offers more
    // rows than the set can take.
    frmImportPreview preview(f.readAll(), sets::kMaxCards - int(m_edit.set().cards.size()), this);
    // Nothing changes unless the preview is accepted and has rows.
    if (!previewList || !previewList(preview) || preview.list().rows.isEmpty())
        return;
    QList<sets::Card> cards;
    // Imported rows become cards with no picture and no recording, using the columns as last shown
    // in the preview.
    for (const sets::ListRow& row : preview.list().rows)
        cards << sets::Card{{}, row.word, row.translation, {}};
    const int first = int(m_edit.set().cards.size());
    m_edit.appendCards(cards);
    showSet(first);
    lblStatus->clear();
}

void frmSetEditor::cmdRemove_Click()
{
    const int row = currentRow();
    m_edit.removeCard(row);
    // The same index stays selected, which is now the card that followed. showSet clamps it at the
    // end of the set.
    showSet(row);
}

void frmSetEditor::cmdUp_Click()
{
    const int row = currentRow();
    // The selection follows the card only when moveCard reports that it moved.
    if (m_edit.moveCard(row, -1))
        showSet(row - 1);
}

void frmSetEditor::cmdDown_Click()
{
    const int row = currentRow();
    if (m_edit.moveCard(row, +1))
        showSet(row + 1);
}

void frmSetEditor::cmdRecord_Click()
{
    if (recordingNow()) {
        // The result arrives later through recordingFinished, not here.
        m_microphone->stop();
        return;
    }
    const int row = currentRow();
    if (row < 0 || row >= m_edit.set().cards.size())
        return;
    if (!m_microphone || !m_microphone->available() || !m_microphone->start()) {
        lblStatus->setText(GetLang(text::SetNoMicrophone));
        updateButtons();
        return;
    }
    // The target row is kept separately because the result comes back asynchronously.
    m_recordingRow = row;
    lblStatus->setText(GetLang(text::SetSpeakNow));
    m_levelTimer->start();
    updateButtons();
    // Focus moves to this button, so pressing Space again stops the recording.
    cmdRecord->setFocus(); // Space again stops it
}

void frmSetEditor::showLevel()
{
    if (!recordingNow())
        return;
    // The peak since the last tick, mapped by meterLevel, scaled to 0–100 for the bar.
    prgLevel->setValue(int(std::lround(100 * meterLevel(m_microphone->takePeak()))));
    // A little beyond the longest word kept: its silence is trimmed afterwards.
    if (m_microphone->recordedMs() >= kMaxVoiceMs + 500)
        m_microphone->stop();
}

void frmSetEditor::recordingFinished(const QByteArray& wav, const QString& problem)
{
    m_levelTimer->stop();
    prgLevel->setValue(0);
    // The pending row is reset first, so every exit below leaves no recording pending.
    const int row = std::exchange(m_recordingRow, -1);
    QByteArray samples;
    int rate = 0;
    if (!problem.isEmpty() || !sets::recordingSamples(wav, samples, rate)) {
        lblStatus->setText(GetLang(text::SetNoMicrophone));
        updateButtons();
        return;
    }
    const TrimmedVoice voice = trimVoice(samples, rate);
    // A take that trims to nothing, or whose card no longer exists, is discarded as silence.
    if (voice.samples.isEmpty() || row < 0 || row >= m_edit.set().cards.size()) {
        lblStatus->setText(GetLang(text::SetOnlySilence));
        updateButtons();
        return;
    }
    // Only the trimmed samples are stored, rewritten as a mono wave at the same rate.
    m_edit.setRecording(row, monoWave(voice.samples, rate));
    showSet(row);
    // A clipped take is kept but gets a too-loud warning. Otherwise the status is cleared.
    lblStatus->setText(voice.clipped ? GetLang(text::SetTooLoud) : QString());
    cmdRecord->setFocus();
}

void frmSetEditor::cmdPlay_Click()
{
    const int row = currentRow();
    if (row < 0 || row >= m_edit.set().cards.size())
        return;
    QByteArray samples;
    int rate = 0;
    // Plays only what decodes. A stored recording that does not decode reports an error instead.
    if (sets::recordingSamples(m_edit.set().cards.at(row).recording, samples, rate))
        PlayVoice(samples, rate);
    else
        lblStatus->setText(GetLang(text::SetNotARecording));
}

void frmSetEditor::cmdRecording_Click()
{
    const int row = currentRow();
    const QString path = chooseRecording ? chooseRecording(this) : QString();
    if (path.isEmpty() || row < 0)
        return;
    QFile f(path);
    // At most one byte more than the limit is read, enough to tell that a file is too large
    // without loading all of it.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.read(sets::kMaxRecordingBytes + 1) : QByteArray();
    QByteArray samples;
    int rate = 0;
    // Only what the board can play: a damaged file would leave the card silent.
    if (bytes.size() > sets::kMaxRecordingBytes || !sets::recordingSamples(bytes, samples, rate)) {
        lblStatus->setText(GetLang(text::SetNotARecording));
        return;
    }
    // The file's own bytes are stored, unlike a microphone take, which is trimmed and rewritten.
    m_edit.setRecording(row, bytes);
    showSet(row);
}

void frmSetEditor::cmdNoRecording_Click()
{
    const int row = currentRow();
    // An empty recording removes the card's sound.
    m_edit.setRecording(row, {});
    showSet(row);
}

void frmSetEditor::cmdUndo_Click()
{
    const int row = currentRow();
    m_edit.undo();
    // The same index is selected again, clamped by showSet if undo made the set shorter.
    showSet(row);
    lblStatus->clear();
}

QString frmSetEditor::problemSentence(const sets::ReadResult& r) const
{
    switch (r.problem) {
    // The card-count limits are written into the sentence. Problems without their own sentence
    // fall back to sets::problemText.
    case sets::Problem::TooFewCards: return GetLang(text::SetTooFew).arg(sets::kMinCards);
    case sets::Problem::TooManyCards: return GetLang(text::SetTooMany).arg(sets::kMaxCards);
    case sets::Problem::EmptyCard: return GetLang(text::SetEmptyCard).arg(r.card);
    case sets::Problem::ManifestWrong: return GetLang(text::SetNoName);
    default: return sets::problemText(r);
    }
}

void frmSetEditor::cmdSave_Click()
{
    // Nothing is written while the set fails its check.
    const sets::ReadResult problem = m_edit.check();
    if (problem.problem != sets::Problem::None) {
        lblStatus->setText(problemSentence(problem));
        return;
    }
    QString file = m_edit.file();
    // A new set takes its file path from its trimmed name. An existing file is never overwritten,
    // so a new set cannot replace another set.
    if (file.isEmpty()) {
        const QString name = m_edit.set().name.trimmed();
        if (!cardSetNameAllowed(name)) {
            lblStatus->setText(GetLang(text::SetNoName));
            return;
        }
        file = sets::setFilePath(name);
        if (QFileInfo::exists(file)) {
            lblStatus->setText(GetLang(text::SetNameTaken));
            return;
        }
    }
    if (!m_edit.save(file)) {
        lblStatus->setText(GetLang(text::SetNotWritten));
        return;
    }
    lblStatus->setText(GetLang(text::SetSaved));
    // This refreshes Save and Undo once the set is on disk.
    updateButtons();
}

void frmSetEditor::cmdPrint_Click()
{
    // No pair kind means no card can be printed.
    if (cmbPairs->count() == 0) {
        lblStatus->setText(GetLang(text::SetNotPrinted));
        return;
    }
    const QString file = choosePdf ? choosePdf(this) : QString();
    if (file.isEmpty())
        return;
    PrintChoice choice;
    choice.paper = Paper(cmbPaper->currentData().toInt());
    choice.cardMm = cmbCardSize->currentData().toDouble();
    choice.backs = chkBacks->isChecked();
    choice.kind = PairKind(cmbPairs->currentData().toInt());
    const int pages = printSet(m_edit.set(), choice, file);
    // The status reports the page count, including back pages when backs were asked for.
    lblStatus->setText(pages > 0 ? GetLang(text::SetPrinted).arg(pages) : GetLang(text::SetNotWritten));
}

void frmSetEditor::closeEvent(QCloseEvent* e)
{
    if (recordingNow()) {
        // The take arrives through recordingFinished. The dialog stays open, and the user must
        // close it again afterwards.
        e->ignore(); // the word being recorded comes in first
        m_microphone->stop();
        return;
    }
    // Unsaved changes are discarded only when the user answers Yes.
    if (m_edit.modified()
        && dialogs().message(this, windowTitle(), GetLang(text::SetCloseUnsaved), MsgButtons::YesNo,
                             MsgIcon::Question)
               != MsgResult::Yes) {
        e->ignore();
        return;
    }
    e->accept();
    QDialog::closeEvent(e);
}

QString showSetEditor(QWidget* parent, const QString& file)
{
    frmSetEditor w(parent, file);
    growWithScreen(&w);
    w.exec();
    // Returns the set's file only when it ends saved. A set with unsaved changes, or one never
    // saved, returns an empty string.
    return w.editing().modified() ? QString() : w.editing().file();
}

} // namespace quendo
