# A new company that has been through the first-run guide (the script taps past where its
# bubble would be); nothing else is changed.
