# From the overview: a script of two words; stays on the script screen.
tap PROJECTOVERVIEW/frame/content/PROJECTSCRIPT
wait 1
tap PROJECTSCRIPT/frame/content/wordArea/wordList/content/row1
tap PROJECTSCRIPT/frame/content/slotCard/NextWord
wait 1
tap PROJECTSCRIPT/frame/content/wordArea/wordList/content/row2
wait 1
