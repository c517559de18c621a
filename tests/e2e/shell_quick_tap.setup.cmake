# A company past the first-run guide, as every prepared one is; nothing else changes.
