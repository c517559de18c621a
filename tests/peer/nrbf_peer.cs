// Reference peer for the NRBF layer tests: builds a sample graph with the
// platform's BinaryFormatter, or reads a stream and prints it as JSON lines.
//   nrbf_peer.exe write OUT        sample graph -> OUT (whole memory buffer)
//   nrbf_peer.exe dump IN          IN -> JSON lines on stdout
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: System.Reflection.AssemblyVersion("0.0.0.0")]

public enum Colour { RED = 0, GREEN = 1, BLUE = 2, NONE = -1 }

[Serializable]
public class Item
{
    public int id;
    public string label;
    public Colour colour;
}

[Serializable]
public class Sample
{
    [Serializable]
    public struct Inner
    {
        public int count;
        public List<bool> flags;
    }

    public int number;
    public long big;
    public float ratio;
    public bool flag;
    public string title;
    public string missing;
    public string same1;
    public string same2;
    public Inner inner;
    public Colour colour;
    public List<int> ints;
    public List<bool> bools;
    public List<Item> items;
    public Item favourite;
    public Item nobody;
    public int[] prices;
    public byte[] raw;
    public float[,] grid;
    public int[,] counts;
    public Item[] sparse;
}

public static class Peer
{
    static Sample Build()
    {
        var s = new Sample();
        s.number = -123456;
        s.big = 9007199254740993L;
        s.ratio = 0.1f;
        s.flag = true;
        s.title = "Grand \u00e9toile \u2605";
        s.missing = null;
        s.same1 = "shared";
        s.same2 = "shared";
        s.inner.count = 7;
        s.inner.flags = new List<bool> { true, false, true };
        s.colour = Colour.NONE;
        s.ints = new List<int> { 1, 2, 3, 4, 5 };
        s.bools = new List<bool>();
        s.items = new List<Item>();
        var a = new Item { id = 1, label = "first", colour = Colour.GREEN };
        var b = new Item { id = 2, label = null, colour = Colour.BLUE };
        s.items.Add(a);
        s.items.Add(b);
        s.items.Add(a);
        s.favourite = b;
        s.nobody = null;
        s.prices = new int[] { 4, 4, 6, 8, 7 };
        s.raw = new byte[] { 0, 1, 254, 255 };
        s.grid = new float[2, 3];
        s.counts = new int[3, 2];
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 3; j++)
                s.grid[i, j] = i * 10 + j + 0.5f;
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 2; j++)
                s.counts[i, j] = i * 100 + j;
        // null runs of 255, 1, 256 and 300 slots
        s.sparse = new Item[815];
        s.sparse[0] = a;
        s.sparse[256] = b;
        s.sparse[258] = a;
        s.sparse[515] = b;
        return s;
    }

    static string Json(string s)
    {
        if (s == null) return "null";
        var sb = new StringBuilder("\"");
        foreach (char c in s)
        {
            if (c == '"' || c == '\\') sb.Append('\\').Append(c);
            else if (c < 0x20) sb.AppendFormat("\\u{0:x4}", (int)c);
            else sb.Append(c);
        }
        return sb.Append('"').ToString();
    }

    static string F(float f) { return f.ToString("R", CultureInfo.InvariantCulture); }

    static string Item(Item i)
    {
        if (i == null) return "null";
        return "{\"id\":" + i.id + ",\"label\":" + Json(i.label) + ",\"colour\":" + (int)i.colour + "}";
    }

    static string Bools(List<bool> l)
    {
        if (l == null) return "null";
        var parts = new List<string>();
        foreach (bool v in l) parts.Add(v ? "true" : "false");
        return "[" + string.Join(",", parts) + "]";
    }

    static void Dump(Sample s)
    {
        Console.WriteLine("number " + s.number);
        Console.WriteLine("big " + s.big);
        Console.WriteLine("ratio " + F(s.ratio));
        Console.WriteLine("flag " + (s.flag ? "true" : "false"));
        Console.WriteLine("title " + Json(s.title));
        Console.WriteLine("missing " + Json(s.missing));
        Console.WriteLine("same " + Json(s.same1) + " " + Json(s.same2) + " " + (object.ReferenceEquals(s.same1, s.same2) ? "shared" : "distinct"));
        Console.WriteLine("inner " + s.inner.count + " " + Bools(s.inner.flags));
        Console.WriteLine("colour " + (int)s.colour);
        Console.WriteLine("ints " + (s.ints == null ? "null" : "[" + string.Join(",", s.ints) + "]") + " capacity " + (s.ints == null ? 0 : s.ints.Capacity));
        Console.WriteLine("bools " + Bools(s.bools));
        var items = new List<string>();
        if (s.items != null) foreach (var i in s.items) items.Add(Item(i));
        Console.WriteLine("items [" + string.Join(",", items) + "]");
        Console.WriteLine("itemsShared " + (s.items != null && s.items.Count == 3 && object.ReferenceEquals(s.items[0], s.items[2]) ? "yes" : "no"));
        Console.WriteLine("favourite " + Item(s.favourite) + " " + (s.items != null && s.items.Count > 1 && object.ReferenceEquals(s.items[1], s.favourite) ? "shared" : "distinct"));
        Console.WriteLine("nobody " + Item(s.nobody));
        Console.WriteLine("prices " + (s.prices == null ? "null" : "[" + string.Join(",", s.prices) + "]"));
        Console.WriteLine("raw " + (s.raw == null ? "null" : "[" + string.Join(",", s.raw) + "]"));
        var g = new List<string>();
        if (s.grid != null)
            for (int i = 0; i < s.grid.GetLength(0); i++)
                for (int j = 0; j < s.grid.GetLength(1); j++) g.Add(F(s.grid[i, j]));
        Console.WriteLine("grid " + (s.grid == null ? "null" : s.grid.GetLength(0) + "x" + s.grid.GetLength(1) + " [" + string.Join(",", g) + "]"));
        var c = new List<string>();
        if (s.counts != null)
            for (int i = 0; i < s.counts.GetLength(0); i++)
                for (int j = 0; j < s.counts.GetLength(1); j++) c.Add(s.counts[i, j].ToString());
 var sp = new List<string>();
        if (s.sparse != null)
            for (int i = 0; i < s.sparse.Length; i++)
                if (s.sparse[i] != null) sp.Add(i + "=" + s.sparse[i].id + (object.ReferenceEquals(s.sparse[i], s.items[i == 0 || i == 258 ? 0 : 1]) ? "shared" : "distinct"));
        Console.WriteLine("sparse " + (s.sparse == null ? "null" : s.sparse.Length + " [" + string.Join(",", sp) + "]"));
        Console.WriteLine("counts " + (s.counts == null ? "null" : s.counts.GetLength(0) + "x" + s.counts.GetLength(1) + " [" + string.Join(",", c) + "]"));
    }

    public static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "write")
        {
            var ms = new MemoryStream();
            new BinaryFormatter().Serialize(ms, Build());
            File.WriteAllBytes(args[1], ms.GetBuffer());
            return 0;
        }
        if (args.Length == 2 && args[0] == "dump")
        {
            using (var f = File.OpenRead(args[1]))
            {
                var s = (Sample)new BinaryFormatter().Deserialize(f);
                Dump(s);
            }
            return 0;
        }
        if (args.Length == 1 && args[0] == "expected")
        {
            Dump(Build());
            return 0;
        }
        Console.Error.WriteLine("usage: nrbf_peer.exe write OUT | dump IN | expected");
        return 2;
    }
}
