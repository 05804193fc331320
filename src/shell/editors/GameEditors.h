#pragma once
// The game editors that live for the whole run (score editor, opponent picker, game editor):
// made at start-up in that order, the picker told about every season load, freed in reverse.

class QWidget;

namespace zlv {

void CreateGameEditors(QWidget* mainForm);
void GameEditorsBringInAFBSeason();
void DestroyGameEditors();

} // namespace zlv
