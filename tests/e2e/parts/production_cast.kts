# From the overview: the first candidate of each of the three roles; stays on the cast screen.
tap PROJECTOVERVIEW/frame/content/PROJECTCAST
wait 1
tap PROJECTCAST/frame/content/memberArea/memberList/content/row0
wait 1
tap PROJECTCAST/frame/content/CategoryButtonPressed1
wait 1
tap PROJECTCAST/frame/content/memberArea/memberList/content/row0
wait 1
tap PROJECTCAST/frame/content/CategoryButtonPressed2
wait 1
tap PROJECTCAST/frame/content/memberArea/memberList/content/row0
wait 1
