// Reference peer for the save format: the game's records declared as the reference runtime sees
// them, written and read with its BinaryFormatter. Built into an assembly named Kinotrove.
//   save_peer.exe write OUT [played|new|modernized]   the fixed test game -> OUT (Base64 of the whole buffer)
//   save_peer.exe read IN                  a save written by the game -> field dump on stdout
//   save_peer.exe dump IN                  the same, for a file this peer wrote
//
// The test game must be the one the C++ test builds, value for value and Add for Add, so that
// list capacities and change counters agree. Every text is a fresh instance (Text below): the
// game writes one string object per field, while equal C# literals are one interned object that
// the formatter would write once and reference after.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("0.0.0.0")]

public enum MovieGenre : int
{
    COMEDY = 0, WESTERN = 1, ROMANCE = 2, ACTION = 3, DRAMA = 4,
    THRILLER = 5, SCIFI = 6, FANTASY = 7, HORROR = 8, NONE = -1
}

[Serializable]
public class GameData
{
    [Serializable]
    public struct TutorialData
    {
        public int baseTutorialIndex;
        public List<bool> panelTutorialShown;
    }

    public PlayerData player;
    public long time;
    public long lastUpdate;
    public List<MovieData> availableMovies;
    public List<MovieData> availableClassics;
    public int highestAdID;
    public long lastHypeEvent;
    public int classicIndex;
    public int highestClassicID;
    public TutorialData tutorial;
    public long nextPaymentEvent;
    public bool paymentEventSeen;
}

[Serializable]
public class PlayerData
{
    private long money;
    public List<TheatreData> theatres;
    public List<MovieData> boughtMovies;
    public List<MovieData> archivedMovies;
    public MovieProjectData currentProject;
    public List<MovieProjectData> movieProjectArchive;
    public List<AdData> ads;
    public FoodData food;
    public bool unlockedMarket;
    public CompanyData company;
    public int countMovieProjectID;
    public SalesData sales;
    public int awardCount;
    public long timeMachineStampLow;
    public long timeMachineStampHigh;
    public long timeMachineStampUltra;

    public long Money { get { return money + Peer.MoneyOffset; } }
    public void ChangeMoney(long delta) { money += delta; }
}

[Serializable]
public class TheatreData
{
    [Serializable]
    public struct Statistics
    {
        public float[,] fillHistory;
        public int[] ticketRevenueHistory;
        public int[] foodRevenueHistory;
        public int[] adRevenueHistory;
        public int[] ticketsSold;
        public int[] foodItemsSold;
    }

    public int ID;
    public int nrSeats;
    public int shownMovieID;
    public int plannedMovieID;
    public int[] ticketPrices;
    public Statistics stats;
    public string theatreName;
    public int shownAdID;
    public List<int> boughtUpgrades;
    public long totalRevenue;
    public float lastFill;
    public long lastModernization;
    public int modLevel;
}

[Serializable]
public class MovieData
{
    [Serializable]
    public struct Marketing
    {
        public int marketingType;
        public long marketingEndDate;
        public float marketingBonus;
    }

    public int ID;
    public string movieTitle;
    public int movieYear;
    public long grossing;
    public MovieGenre genre;
    public bool playerMovie;
    public int releaseTime;
    public float hypeFactor;
    public float hypeBonus;
    public int rating;
    public int moviePrice;
    public int revenueMade;
    public Marketing marketing;
    public bool isClassic;
}

[Serializable]
public class MovieProjectData
{
    public int ID;
    public MovieData movie;
    public int[] script;
    public string scriptRating;
    public string fullScriptText;
    public List<CrewMember> actorCandidates;
    public List<CrewMember> directorCandidates;
    public CrewMember role1;
    public CrewMember role2;
    public CrewMember director;
    public string crewFitRating;
    public int[] budgets;
    public int[] budgetNumbers;
    public float qualityFactor;
    public int finalBudget;
    public int totalLicensingFees;
    public long allTimeLicensingFees;
    public bool[] wonAwards;
}

[Serializable]
public class CrewMember
{
    public string crewName;
    public int headSprite = -1;
    public int hairSprite;
    public int faceSprite;
    public byte[] hairColor = new byte[3];
    public byte[] skinColor = new byte[3];
    public float[] skills = new float[6];
    public int salary;
    public bool male;
}

[Serializable]
public class AdData
{
    public int ID;
    public long endTime;
    public int revPerShowing;
    public int minSeats;
    public int companyID;
}

[Serializable]
public class FoodData
{
    public int storageCapacity = 250;
    public int[] foodAvailable;
    public int[] foodSellingPrice;

    public void InitFoodData(int[] sellTargetCents)
    {
        foodAvailable = new int[sellTargetCents.Length];
        foodSellingPrice = new int[sellTargetCents.Length];
        for (int i = 0; i < sellTargetCents.Length; i++) foodSellingPrice[i] = sellTargetCents[i] - 30;
    }
}

[Serializable]
public class CompanyData
{
    public string companyName;
    public long allTimeRevenue;
    public int reputation;
    public int logoID;
}

[Serializable]
public class SalesData
{
    public float[] countryBoni = new float[6];
    public int[,] countryRevenueHistory = new int[7, 30];
}

public static class Peer
{
    public const long MoneyOffset = 0x2D5A7F310C4B9E00L;
    const long Now = 638713188000000000L;
    static readonly int[] FoodTargets = { 250, 180, 400, 95 };

    // A text that is its own object, never the interned literal. (An empty text is always the
    // one shared empty string: the test game holds a single one.)
    static string Text(string s) { return new string(s.ToCharArray()); }

    // ------------------------------------------------------------ new-game defaults

    static TheatreData NewTheatre(int id, string name)
    {
        var t = new TheatreData();
        t.ID = id;
        t.nrSeats = 100;
        t.shownMovieID = -1;
        t.plannedMovieID = -1;
        t.ticketPrices = new int[] { 4, 4, 6, 8, 7 };
        t.stats.fillHistory = new float[5, 30];
        t.stats.ticketRevenueHistory = new int[30];
        t.stats.foodRevenueHistory = new int[30];
        t.stats.adRevenueHistory = new int[30];
        t.stats.ticketsSold = new int[30];
        t.stats.foodItemsSold = new int[30];
        t.theatreName = Text(name);
        t.shownAdID = -1;
        t.boughtUpgrades = new List<int>();
        return t;
    }

    static MovieProjectData NewMovieProject(int id)
    {
        var p = new MovieProjectData();
        p.ID = id;
        p.movie = new MovieData();
        p.movie.movieTitle = Text("Movie Title");
        p.movie.genre = MovieGenre.NONE;
        p.movie.rating = -1;
        p.movie.hypeFactor = 1;
        p.movie.playerMovie = true;
        p.script = new int[5];
        p.actorCandidates = new List<CrewMember>();
        p.directorCandidates = new List<CrewMember>();
        for (int i = 0; i < 20; i++)
        {
            p.actorCandidates.Add(new CrewMember());
            p.directorCandidates.Add(new CrewMember());
        }
        p.budgets = new int[] { -1, -1, -1 };
        p.budgetNumbers = new int[3];
        p.wonAwards = new bool[7];
        return p;
    }

    static MovieData StartMovie(int id, string title, long grossing, int releaseTime, MovieGenre genre)
    {
        return new MovieData { ID = id, movieTitle = Text(title), grossing = grossing, releaseTime = releaseTime,
                               genre = genre, rating = 10, hypeFactor = 1 };
    }

    static PlayerData NewPlayer()
    {
        var p = new PlayerData();
        p.theatres = new List<TheatreData>();
        p.food = new FoodData();
        p.company = new CompanyData { companyName = Text("Kinotrove Pictures") };
        p.sales = new SalesData();
        p.theatres.Add(NewTheatre(0, "The Grandeur"));
        p.boughtMovies = new List<MovieData>();
        p.archivedMovies = new List<MovieData>();
        p.ChangeMoney(20000 - MoneyOffset);
        p.ads = new List<AdData>();
        p.movieProjectArchive = new List<MovieProjectData>();
        p.currentProject = NewMovieProject(p.countMovieProjectID);
        p.boughtMovies.Add(StartMovie(555, "Ski Course", 450000, 0, MovieGenre.COMEDY));
        p.boughtMovies.Add(StartMovie(557, "Feral Tulip", 460000, 48, MovieGenre.ROMANCE));
        p.boughtMovies.Add(StartMovie(556, "Rottenface: Florida Chainsaw Slaughtering III", 500000, 240, MovieGenre.HORROR));
        return p;
    }

    static GameData NewGame()
    {
        var g = new GameData();
        g.player = NewPlayer();
        g.time = 9;
        g.lastUpdate = Now;
        g.lastHypeEvent = Now;
        g.availableMovies = new List<MovieData>();
        g.availableClassics = new List<MovieData>();
        g.highestClassicID = 10000;
        g.tutorial.panelTutorialShown = new List<bool>();
        for (int i = 0; i < 26; i++) g.tutorial.panelTutorialShown.Add(false);
        g.player.food.InitFoodData(FoodTargets);
        return g;
    }

    // ------------------------------------------------------------ a game in play

    static GameData PlayedGame()
    {
        GameData g = NewGame();
        PlayerData p = g.player;
        p.food.foodAvailable[0] = 10;
        p.food.foodAvailable[2] = 7;
        p.food.foodAvailable[3] = 2;
        p.food.storageCapacity = 300;
        p.unlockedMarket = true;

        TheatreData lux = NewTheatre(3, "Lux");
        lux.nrSeats = 160;
        lux.shownMovieID = 556;
        lux.plannedMovieID = 1000;
        lux.shownAdID = 2;
        lux.boughtUpgrades.Add(2);
        lux.boughtUpgrades.Add(5);
        lux.boughtUpgrades.Add(7);
        lux.stats.fillHistory[0, 0] = 0.1f;
        lux.stats.fillHistory[4, 29] = 0.625f;
        lux.stats.fillHistory[2, 13] = 1e-7f;
        lux.stats.ticketRevenueHistory[0] = 1280;
        lux.stats.foodRevenueHistory[1] = 333;
        lux.stats.adRevenueHistory[29] = 50;
        lux.stats.ticketsSold[0] = 88;
        lux.stats.foodItemsSold[5] = 19;
        lux.totalRevenue = 4000000000L;
        lux.lastFill = 0.1f;
        lux.lastModernization = 4321;
        lux.modLevel = 1;
        p.theatres.Add(lux);
        p.theatres[0].shownMovieID = 555;

        for (int i = 0; i < 5; i++)
            p.ads.Add(new AdData { ID = i, endTime = 24 * (i + 3), revPerShowing = 50 + i, minSeats = 10 * i,
                                   companyID = i * 3 });
        g.highestAdID = 5;

        // A released production: its movie is also a bought movie.
        MovieProjectData project = NewMovieProject(0);
        project.movie.ID = 1000;
        project.movie.movieYear = 1990;
        project.movie.grossing = 123456789012L;
        project.movie.genre = MovieGenre.SCIFI;
        project.movie.releaseTime = 2000;
        project.movie.hypeBonus = 1e-7f;
        project.movie.rating = 27;
        project.movie.revenueMade = -15;
        project.movie.marketing.marketingType = 2;
        project.movie.marketing.marketingEndDate = 777;
        project.movie.marketing.marketingBonus = -0.25f;
        project.script = new int[] { 3, 1, 4, 1, 5 };
        project.scriptRating = Text("B");
        project.fullScriptText = "";
        project.role1 = project.actorCandidates[3];
        project.role1.crewName = Text("Ada Vorn");
        project.role1.headSprite = 4;
        project.role1.hairSprite = 2;
        project.role1.faceSprite = 1;
        project.role1.hairColor = new byte[] { 255, 128, 0 };
        project.role1.skinColor = new byte[] { 200, 150, 120 };
        project.role1.skills = new float[] { 1, 2, 3, 4, 5, 6 };
        project.role1.salary = 12000;
        project.role1.male = true;
        project.director = project.directorCandidates[0];
        project.director.crewName = Text("Bo Linder");
        project.director.skills = new float[] { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
        project.crewFitRating = Text("A");
        project.budgets = new int[] { 0, 2, -1 };
        project.budgetNumbers = new int[] { 1000, 25000, 0 };
        project.qualityFactor = 0.1f;
        project.finalBudget = 26000;
        project.totalLicensingFees = 1500;
        project.allTimeLicensingFees = 9000000000000000000L;
        project.wonAwards[2] = true;
        p.boughtMovies.Add(project.movie);
        p.movieProjectArchive.Add(project);
        p.countMovieProjectID = 1;
        p.currentProject = NewMovieProject(1);

        // Bought and dropped again: the list keeps its grown capacity.
        p.boughtMovies.Add(new MovieData { ID = 777, movieTitle = Text("Dropped"), rating = 3 });
        p.boughtMovies.RemoveAt(p.boughtMovies.Count - 1);

        g.availableMovies.Add(new MovieData { ID = 42, movieTitle = Text("Glass Harbour"), movieYear = 1989,
                                              grossing = 5000000000L, genre = MovieGenre.THRILLER, releaseTime = 100,
                                              hypeFactor = 1, hypeBonus = 1e-7f, rating = 49, moviePrice = 30000 });
        g.availableClassics.Add(new MovieData { ID = 10000, movieTitle = Text("Old Reel"), isClassic = true });
        g.availableClassics.Add(new MovieData { ID = 10001, movieTitle = Text("Older Reel"), isClassic = true });
        g.availableClassics.Clear();
        // One shared offer many times over, then cleared but one: 299 empty slots in a row.
        MovieData reel = new MovieData { ID = 10002, movieTitle = Text("Reel Again"), isClassic = true };
        for (int i = 0; i < 300; i++) g.availableClassics.Add(reel);
        g.availableClassics.RemoveRange(1, 299);
        g.classicIndex = 7;
        g.highestClassicID = 10002;

        g.tutorial.baseTutorialIndex = -1;
        g.tutorial.panelTutorialShown[5] = true;
        g.tutorial.panelTutorialShown.Add(true);

        p.sales.countryBoni[1] = 0.05f;
        p.sales.countryBoni[5] = 1e-7f;
        p.sales.countryRevenueHistory[6, 0] = 1234;
        p.sales.countryRevenueHistory[0, 29] = -5;
        p.company.companyName = Text("Nordlicht Pictures \u00e9\u2605");
        p.company.allTimeRevenue = 123456789012345L;
        p.company.reputation = 27;
        p.company.logoID = 3;
        p.awardCount = 2;
        p.timeMachineStampLow = Now + 36000000000L;
        p.timeMachineStampHigh = long.MaxValue;
        p.timeMachineStampUltra = long.MinValue;
        p.ChangeMoney(-25999);
        g.time = 8640 * 3 + 17;
        g.nextPaymentEvent = Now + 1;
        g.paymentEventSeen = true;
        return g;
    }

    // After a modernization (upgrades cleared) and a tutorial reset (every flag set false).
    static GameData ModernizedGame()
    {
        GameData g = PlayedGame();
        TheatreData lux = g.player.theatres[1];
        lux.boughtUpgrades.Clear();
        lux.totalRevenue = 0;
        lux.modLevel = 2;
        lux.lastModernization = 26000;
        for (int i = 0; i < g.tutorial.panelTutorialShown.Count; i++) g.tutorial.panelTutorialShown[i] = false;
        return g;
    }

    // ------------------------------------------------------------ canonical dump

    // One line per field: "path = value". Records met again print the path they were first met
    // at, so sharing shows; so do texts that are one object.
    sealed class Dumper
    {
        readonly StringBuilder sb = new StringBuilder();
        readonly Dictionary<object, string> seen = new Dictionary<object, string>(new Identity());

        sealed class Identity : IEqualityComparer<object>
        {
            public new bool Equals(object a, object b) { return object.ReferenceEquals(a, b); }
            public int GetHashCode(object o) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o); }
        }

        static string Quote(string s)
        {
            var q = new StringBuilder("\"");
            foreach (char c in s)
            {
                if (c == '"' || c == '\\') q.Append('\\').Append(c);
                else if (c < 0x20 || c > 0x7e) q.AppendFormat("\\u{0:x4}", (int)c);
                else q.Append(c);
            }
            return q.Append('"').ToString();
        }

        static string Scalar(object v)
        {
            if (v is float)
            {
                float f = (float)v;
                return f.ToString("R", CultureInfo.InvariantCulture) + " (0x" +
                       BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8") + ")";
            }
            if (v is bool) return (bool)v ? "true" : "false";
            return Convert.ToString(v, CultureInfo.InvariantCulture);
        }

        void Line(string path, string value) { sb.Append(path).Append(" = ").Append(value).Append('\n'); }

        public void Value(string path, Type declared, object v)
        {
            if (declared.IsEnum)
            {
                Line(path, Enum.GetName(declared, v) + " (" + Convert.ToInt32(v) + ")");
                return;
            }
            if (declared.IsPrimitive)
            {
                Line(path, Scalar(v));
                return;
            }
            if (declared.IsValueType)
            {
                Fields(path, v);
                return;
            }
            if (v == null)
            {
                Line(path, "null");
                return;
            }
            string first;
            if (seen.TryGetValue(v, out first))
            {
                Line(path, "same object as " + first);
                return;
            }
            seen.Add(v, path);
            if (v is string)
            {
                Line(path, Quote((string)v));
                return;
            }
            Type t = v.GetType();
            if (t.IsArray)
            {
                var a = (Array)v;
                if (a.Rank == 1)
                {
                    Line(path, t.GetElementType().Name + "[" + a.Length + "]");
                    for (int i = 0; i < a.Length; i++) Value(path + "[" + i + "]", t.GetElementType(), a.GetValue(i));
                }
                else
                {
                    Line(path, t.GetElementType().Name + "[" + a.GetLength(0) + "," + a.GetLength(1) + "]");
                    for (int i = 0; i < a.GetLength(0); i++)
                        for (int j = 0; j < a.GetLength(1); j++)
                            Value(path + "[" + i + "," + j + "]", t.GetElementType(), a.GetValue(i, j));
                }
                return;
            }
            if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>))
            {
                var list = (IList)v;
                var version = t.GetField("_version", BindingFlags.Instance | BindingFlags.NonPublic);
                Line(path, "List<" + t.GetGenericArguments()[0].Name + "> count " + list.Count + " capacity " +
                           t.GetProperty("Capacity").GetValue(v, null) + " version " + version.GetValue(v));
                for (int i = 0; i < list.Count; i++) Value(path + "[" + i + "]", t.GetGenericArguments()[0], list[i]);
                return;
            }
            Line(path, t.FullName);
            Fields(path, v);
        }

        void Fields(string path, object v)
        {
            foreach (FieldInfo f in v.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic))
                Value(path + "." + f.Name, f.FieldType, f.GetValue(v));
        }

        public override string ToString() { return sb.ToString(); }
    }

    static string Dump(GameData g)
    {
        var d = new Dumper();
        d.Value("game", typeof(GameData), g);
        return "assembly = " + typeof(GameData).Assembly.FullName + "\n" + d.ToString();
    }

    static GameData ReadSave(string path)
    {
        byte[] bytes = Convert.FromBase64String(File.ReadAllText(path));
        using (var ms = new MemoryStream(bytes))
            return (GameData)new BinaryFormatter().Deserialize(ms);
    }

    // Times the reference serializer on the game in IN: N saves (serialise, whole buffer to
    // Base64) and N loads (Base64 back, deserialise); prints the milliseconds of one of each.
    static void Bench(string path, int n)
    {
        string text = File.ReadAllText(path);
        GameData g = ReadSave(path);
        var watch = System.Diagnostics.Stopwatch.StartNew();
        for (int i = 0; i < n; i++)
        {
            var ms = new MemoryStream();
            new BinaryFormatter().Serialize(ms, g);
            text = Convert.ToBase64String(ms.GetBuffer());
        }
        double save = watch.Elapsed.TotalMilliseconds / n;
        watch.Restart();
        for (int i = 0; i < n; i++)
        {
            using (var ms = new MemoryStream(Convert.FromBase64String(text)))
                g = (GameData)new BinaryFormatter().Deserialize(ms);
        }
        double load = watch.Elapsed.TotalMilliseconds / n;
        Console.Out.WriteLine(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                            "save_ms {0:F3} load_ms {1:F3}", save, load));
    }

    public static int Main(string[] args)
    {
        if ((args.Length == 2 || args.Length == 3) && args[0] == "write")
        {
            string which = args.Length == 3 ? args[2] : "played";
            GameData g;
            if (which == "played") g = PlayedGame();
            else if (which == "new") g = NewGame();
            else if (which == "modernized") g = ModernizedGame();
            else
            {
                Console.Error.WriteLine("unknown test game " + which);
                return 2;
            }
            var ms = new MemoryStream();
            new BinaryFormatter().Serialize(ms, g);
            File.WriteAllText(args[1], Convert.ToBase64String(ms.GetBuffer()));
            return 0;
        }
        if (args.Length == 2 && (args[0] == "read" || args[0] == "dump"))
        {
            Console.Out.Write(Dump(ReadSave(args[1])));
            return 0;
        }
        if (args.Length == 3 && args[0] == "bench")
        {
            Bench(args[1], int.Parse(args[2]));
            return 0;
        }
        Console.Error.WriteLine("usage: save_peer.exe write OUT [played|new|modernized] | read IN | dump IN | bench IN N");
        return 2;
    }
}
