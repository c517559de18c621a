# A company past the first-run guide whose panel tips have all been replayed (none seen yet).
string(REPEAT "false," 25 unseen)
string(JSON game_json SET "${game_json}" tutorial panelTutorialShown "[${unseen}false]")
