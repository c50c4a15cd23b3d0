// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers of the texts in the language files ("0121=Tries:"), by what
// they say; GetLang(text::Tries) reads one in the current language.

namespace quendo::text {

inline constexpr int MoreInformation = 102;
// The nine commands' captions, in button order: see commandCaption.
inline constexpr int NewGame = 110;
inline constexpr int Quit = 111;
inline constexpr int ChooseTheme = 112;
inline constexpr int ChooseThemeTitle = 113;
inline constexpr int Highscores = 114;
inline constexpr int On = 115;
inline constexpr int Off = 116;
inline constexpr int Options = 117;
inline constexpr int About = 118;
inline constexpr int SoundEffects = 119;
inline constexpr int Help = 120;
inline constexpr int Tries = 121;
inline constexpr int Time = 122;
inline constexpr int Music = 123;
inline constexpr int ReallyQuit = 124;
inline constexpr int PlayAgain = 125;
inline constexpr int EnterYourName = 126;
inline constexpr int NewHighscore = 128;
inline constexpr int Tie = 129;
inline constexpr int HasWon = 130;
inline constexpr int TriesColumn = 131;
inline constexpr int MusicNone = 132;
inline constexpr int MusicOnce = 133;
inline constexpr int MusicEndless = 134;
inline constexpr int ReallyDeleteHighscores = 135;
inline constexpr int DeleteHighscores = 136;
inline constexpr int TimeColumn = 137;
inline constexpr int GameOver = 138;
inline constexpr int NameColumn = 144;
inline constexpr int PlayersLabel = 152;
inline constexpr int BoardSizeLabel = 153;
inline constexpr int DisplayTimeLabel = 154;
inline constexpr int RemoveFoundPairs = 155;
inline constexpr int SwapUnmatched = 156;
inline constexpr int Delete = 159;
inline constexpr int HighscoreBoardSize = 161;
inline constexpr int HighscoreSwap = 162;
inline constexpr int SwapOn = 163;
inline constexpr int SwapOff = 164;
// The user-files dialog's buttons and messages.
inline constexpr int AddPicture = 300;
inline constexpr int OpenFolder = 301;
inline constexpr int PictureCannotBeShown = 302;
inline constexpr int AddAsCardSet = 303;
inline constexpr int AddAsBackground = 304;
inline constexpr int PictureFiles = 305; // the name of the file dialog's filter
inline constexpr int PictureNotAdded = 306;
inline constexpr int FolderNotOpened = 307;
// The help window's buttons.
inline constexpr int HelpClose = 350;
inline constexpr int HelpContents = 351;
// What screen readers say.
inline constexpr int Row = 400;
inline constexpr int Column = 401;
inline constexpr int FaceDown = 402;
inline constexpr int FaceUp = 403;
inline constexpr int Found = 404;
inline constexpr int Board = 405;
inline constexpr int BoardHelp = 406;
inline constexpr int OnTurn = 407;
inline constexpr int Pairs = 408;
inline constexpr int NewGameDoes = 410; // 410..418: what each command does, in button order
inline constexpr int SwitchesLanguage = 419;
inline constexpr int PlayerName = 420;
inline constexpr int CardSetsList = 421; // the user-files dialog's lists
inline constexpr int BackgroundsList = 422;
// A card set from photos (the user-files dialog).
inline constexpr int CardSetFromPhotos = 550;
inline constexpr int ChoosePhotos = 551;
inline constexpr int ChoosePhotoFolder = 552;
inline constexpr int CardSetNamePrompt = 553;
inline constexpr int MakingCardSet = 554;
inline constexpr int CancelMaking = 555;
inline constexpr int TooFewPhotos = 556;
inline constexpr int PhotosLeftOut = 557;
inline constexpr int CardSetExists = 558;
inline constexpr int CardSetBadName = 559;
inline constexpr int CardSetNotWritten = 560;
inline constexpr int PhotosInCardSet = 561;
// Motion.
inline constexpr int Animations = 510; // the options' check box
// The options dialog's check box of the cards' size.
inline constexpr int CardsFitScreen = 500;
// What screen readers are told of the game: the count's word for one pair
// and for none (Pairs is the word for more), a try's outcome, the name of a
// user's picture without one, and the side panel's groups.
inline constexpr int PairOne = 430;
inline constexpr int PairsNone = 431;
inline constexpr int NoPair = 432;
inline constexpr int PairFound = 433;
inline constexpr int Picture = 434;
inline constexpr int CommandsGroup = 435;
inline constexpr int PlayersGroup = 436;
inline constexpr int ScoreGroup = 437;
inline constexpr int SidePanelName = 438;
// Who plays a seat: the options' choice (520..523 by the stored number) and what screen readers hear.
inline constexpr int Person = 520;
inline constexpr int ComputerEasy = 521;
inline constexpr int ComputerMedium = 522;
inline constexpr int ComputerHard = 523;
inline constexpr int WhoPlays = 524; // the choice's name: "Who plays as player 2"
inline constexpr int ComputerEasyOnTurn = 525; // 525..527 by strength
inline constexpr int ComputerMediumOnTurn = 526;
inline constexpr int ComputerHardOnTurn = 527;
// The window's menu: full screen or a window (F11).
inline constexpr int FullScreen = 620;
// A game with other homes: a seat played elsewhere on turn, the broken
// promise, who comes and goes, what the game waits for.
inline constexpr int ElsewhereOnTurn = 720;
inline constexpr int BrokenPromise = 721;
inline constexpr int WaitingFor = 722;
inline constexpr int JoinedGame = 723;
inline constexpr int LeftGame = 724;
inline constexpr int WaitsForSeat = 725;
inline constexpr int WaitsForServer = 726;
inline constexpr int WaitsForHost = 727;
inline constexpr int GameGoesOn = 728;
inline constexpr int PlayWithOthersFailed = 729;
inline constexpr int HostDeals = 730;
inline constexpr int OptionsAfterRemoteGame = 731;
// Learning pairs: the options' list of kinds (641..644 by the stored kind),
// the second language (650..654 by the motif names' column), why a kind is
// not offered, and what screen readers call a word card and a spoken one.
inline constexpr int PairKindLabel = 640;
inline constexpr int PairKindPictures = 641;
inline constexpr int SecondLanguageLabel = 645;
inline constexpr int SpeechMissing = 646;
inline constexpr int NamesMissing = 647;
inline constexpr int WordCard = 648;
inline constexpr int SpokenWordCard = 649;
inline constexpr int LanguageGerman = 650;
// Playing with others: the account dialog (740..768), then the invitation (770..773).
inline constexpr int PlayWithOthers = 740; // the menu entry and the dialog's title
inline constexpr int PlayAddressLabel = 741;
inline constexpr int PlayPasswordLabel = 742;
inline constexpr int PlayRemember = 743;
inline constexpr int PlayServerLabel = 744;
inline constexpr int PlayRelativesLabel = 745;
inline constexpr int PlayAddRelative = 746;
inline constexpr int PlayRemoveRelative = 747;
inline constexpr int PlayCreateAccount = 748;
inline constexpr int PlayInvite = 749;
inline constexpr int PlayCancel = 750;
inline constexpr int PlayThemesNote = 751;
inline constexpr int PlayNoSecretStore = 752;
inline constexpr int PlayBadAddress = 753;
inline constexpr int PlayNoPassword = 754;
inline constexpr int PlayNoneChecked = 755;
inline constexpr int PlayBadServer = 756;
inline constexpr int PlayTooMany = 757;
inline constexpr int PlayCreating = 758;
inline constexpr int PlayCreated = 759; // 759..765: how a registration ended
inline constexpr int PlayTaken = 760;
inline constexpr int PlayNotAllowed = 761;
inline constexpr int PlayRefused = 762;
inline constexpr int PlayUnreachable = 763;
inline constexpr int PlayUnencrypted = 764;
inline constexpr int PlayNotCreated = 765;
inline constexpr int PlayRelativeName = 766; // the accessible name of the relative's address box
inline constexpr int PlayNotYourself = 767;
inline constexpr int PlayPasswordKept = 768;
inline constexpr int PlayUntrusted = 769; // a registration's TLS failed: the certificate is not trusted
inline constexpr int PlayGoOnline = 774; // the dialog's button: only log in and wait for invitations
// Invite by link (playwith/dlgInviteLink)
inline constexpr int PlayInviteByLink = 800; // the dialog's button; without its '&' the window's title
inline constexpr int InviteLinkHint = 801;
inline constexpr int InviteLinkCopy = 802;
inline constexpr int InviteLinkCopied = 803;
inline constexpr int InviteLinkClose = 804;
inline constexpr int InviteLinkNoQr = 805;
inline constexpr int InviteLinkGuest = 806; // who a game waits for (%1 of WaitingFor)
inline constexpr int InviteLinkQrName = 807; // the QR code's accessible name
inline constexpr int InviteLinkLabel = 808;
inline constexpr int InvitesYou = 770; // "%1 invites you to a game of Quendo", %1 the host's name
inline constexpr int InvitationJoin = 771;
inline constexpr int InvitationDecline = 772;
inline constexpr int InvitationTitle = 773;
// Sets of one's own in the theme chooser.
inline constexpr int OwnSets = 850; // the list's caption and accessible name
inline constexpr int PlayOwnSet = 851;
inline constexpr int PhotoSetToSet = 852;
inline constexpr int PhotoSetMade = 853; // %1 the set's name
inline constexpr int PhotoSetNotMade = 854;
// The set editor and its buttons in the theme chooser.
inline constexpr int NewSet = 855;
inline constexpr int EditSet = 856;
inline constexpr int SetEditorTitle = 857;
inline constexpr int SetName = 858;
inline constexpr int SetWordLanguage = 859;
inline constexpr int SetTranslationLanguage = 860;
inline constexpr int SetNoLanguage = 861;
inline constexpr int SetCards = 862;
inline constexpr int SetPicture = 863;
inline constexpr int SetWord = 864;
inline constexpr int SetTranslation = 865;
inline constexpr int SetRecording = 866;
inline constexpr int SetNoPicture = 867;
inline constexpr int SetNoRecordingYet = 868;
inline constexpr int SetAddPictures = 869;
inline constexpr int SetAddFolder = 870;
inline constexpr int SetAddCard = 871;
inline constexpr int SetRemove = 872;
inline constexpr int SetUp = 873;
inline constexpr int SetDown = 874;
inline constexpr int SetRecordingFromFile = 875;
inline constexpr int SetNoRecording = 876;
inline constexpr int SetUndo = 877;
inline constexpr int SetSave = 878;
inline constexpr int SetClose = 879;
inline constexpr int SetPicturesSkipped = 880;
inline constexpr int SetNotARecording = 881;
inline constexpr int SetTooFew = 882;
inline constexpr int SetTooMany = 883;
inline constexpr int SetEmptyCard = 884;
inline constexpr int SetNoName = 885;
inline constexpr int SetNameTaken = 886;
inline constexpr int SetNotWritten = 887;
inline constexpr int SetSaved = 888;
inline constexpr int SetCloseUnsaved = 889;
inline constexpr int SetPrint = 890;
inline constexpr int SetPaper = 891;
inline constexpr int SetCardSize = 892;
inline constexpr int SetBacks = 893;
inline constexpr int SetPrinted = 894;
inline constexpr int SetNotPrinted = 895;
inline constexpr int SetPairs = 896;
inline constexpr int SetRecord = 897; // the microphone's word for the current card
inline constexpr int SetStopRecording = 898;
inline constexpr int SetPlayRecording = 899;
inline constexpr int SetMicrophoneLevel = 900; // the level meter's name
inline constexpr int SetNoMicrophone = 901;
inline constexpr int SetSpeakNow = 902;
inline constexpr int SetOnlySilence = 903;
inline constexpr int SetTooLoud = 904;
inline constexpr int SetImportList = 905; // "…" dropped on the preview's own button
inline constexpr int SetImportPreview = 906;
inline constexpr int SetSwapColumns = 907;
inline constexpr int SetSkippedRows = 908;
// Parts separated by "|": a skipped row ("Line %1: %2"), then why, in the
// order of sets::RowProblem (%1 in the fifth is the line of the same word).
inline constexpr int SetSkipReasons = 909;
// 920..989: one's own pace, players and their progress.
inline constexpr int PressKeyToGoOn = 920; // a shown miss or pair waits for the person
inline constexpr int UntilNextClick = 921; // the display time's choice
inline constexpr int ShowClock = 922;
inline constexpr int SecondsUnit = 923; // "%1 s"
inline constexpr int DecimalMark = 924; // "." or ","
inline constexpr int ListUntilClick = 925; // the highscore window's mode line
inline constexpr int ListClockHidden = 926;
inline constexpr int OptionsGamePage = 930; // 930..934: the options' pages
inline constexpr int OptionsPlayersPage = 931;
inline constexpr int OptionsPacePage = 932;
inline constexpr int OptionsPairsPage = 933;
inline constexpr int OptionsLookPage = 934;
inline constexpr int FreeDisplayTimeLabel = 935;
inline constexpr int PaceNote = 936;
inline constexpr int SuggestLarger = 940; // %1 the pieces of the larger board
inline constexpr int SuggestSmaller = 941; // %1 the pieces of the smaller board
inline constexpr int SuggestSizes = 942; // the pace page's check box
inline constexpr int SuggestTitle = 943;
inline constexpr int ProgressTitle = 950; // 950..969: the progress window
inline constexpr int ProgressPlayer = 951;
inline constexpr int RangeWeek = 952;
inline constexpr int RangeMonth = 953;
inline constexpr int RangeYear = 954;
inline constexpr int RangeAll = 955;
inline constexpr int TriesPerPair = 956;
inline constexpr int ColumnDate = 957;
inline constexpr int ColumnPieces = 958;
inline constexpr int ColumnTries = 959;
inline constexpr int ColumnPairs = 960;
inline constexpr int ColumnTime = 961;
inline constexpr int ColumnResult = 962;
inline constexpr int ProgressBest = 963;
inline constexpr int ProgressAverage = 964;
inline constexpr int GamesPerWeek = 965;
inline constexpr int ProgressSummary = 966; // %1 pieces, %2 from, %3 to, %4 the range
inline constexpr int NoGamesYet = 967;
inline constexpr int ProgressExport = 968;
inline constexpr int ProgressMenu = 969;
inline constexpr int ProgressRange = 970;
inline constexpr int ProgressGames = 971; // %1 games
inline constexpr int ResultAlone = 972; // 972..976: how a game ended, as GameEnd
inline constexpr int ResultWon = 973;
inline constexpr int ResultLost = 974;
inline constexpr int ResultTie = 975;
inline constexpr int ResultLeft = 976;
inline constexpr int HistorySkipped = 977; // damaged rows of a history, named
inline constexpr int PlayerAsTyped = 978; // 978..986: the players' list in the options
inline constexpr int NewPlayer = 979;
inline constexpr int NewPlayerPrompt = 980;
inline constexpr int NewPlayerTitle = 981;
inline constexpr int NameNotAllowed = 982;
inline constexpr int OwnPicture = 983;
inline constexpr int PlayersSkipped = 984;
inline constexpr int PictureOf = 985; // "Picture of player %1"
inline constexpr int PlayerOfSeat = 986; // "Player %1"
inline constexpr int OneGameSummary = 987; // %1 pieces, %2 tries per pair, %3 the range
inline constexpr int ChartMissing = 988; // %1 why
inline constexpr int ColumnGames = 989;
inline constexpr int HighContrastLabel = 990; // 990..994: the options' high contrast
inline constexpr int ContrastAsDesktopOn = 991;
inline constexpr int ContrastAsDesktopOff = 992;
inline constexpr int ContrastOn = 993;
inline constexpr int ContrastOff = 994;
inline constexpr int RangeWeekPhrase = 1070; // 1070..1073: a range within a sentence, as Range
inline constexpr int RangeMonthPhrase = 1071;
inline constexpr int RangeYearPhrase = 1072;
inline constexpr int RangeAllPhrase = 1073;
inline constexpr int SizeSeries = 1074; // "%1 cards", a line of the chart
inline constexpr int LastGames = 1075; // the tables' names
inline constexpr int PerBoardSize = 1076;
inline constexpr int ProgressNoPlayer = 1077;
inline constexpr int GentleStartTitle = 1078; // 1078..1079: a new player's first game
inline constexpr int GentleStartOffer = 1079; // %1 the name, %2 pieces
// Play with switches: the options' rows.
inline constexpr int SwitchAccessLabel = 1010;
inline constexpr int SwitchesOff = 1011; // 1011..1013 by the stored number
inline constexpr int OneSwitch = 1012;
inline constexpr int TwoSwitches = 1013;
inline constexpr int ScanTimeLabel = 1014;
inline constexpr int SecondSwitchLabel = 1015;
inline constexpr int PressAKey = 1016;

} // namespace quendo::text
