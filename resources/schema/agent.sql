-- Agent database schema: agents (persons) and agencies, keyed by the six-digit number.

-- Agents.
CREATE TABLE tbAgent (
    sNo TEXT(6),
    sName TEXT(50),
    sPhoneNumber TEXT(20),
    sMobile TEXT(20),
    sAddress TEXT(50),
    sEMail TEXT(50),
    PRIMARY KEY (sNo)
);

-- Agencies.
CREATE TABLE tbBroker (
    sNo TEXT(6),
    sName TEXT(50),
    sPhoneNumber TEXT(20),
    sFAX TEXT(20),
    sAddress TEXT(50),
    sPostalCode TEXT(50),
    PRIMARY KEY (sNo)
);
