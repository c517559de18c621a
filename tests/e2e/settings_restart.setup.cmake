# A new company that has been through the first-run guide, so the settings taps reach the
# panel; nothing else is changed.
